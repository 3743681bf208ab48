#include "ui/MainMenu.h"

#include "toolbox/ScreenReaderNews.h"
#include "ui/Fonts.h"
#include "ui/glyphs/GlyphList.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

void CheckMenu::mousePressEvent(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const bool onOwner = owner != nullptr && owner->isVisible() &&
                         QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()).contains(global);
    if (event->button() == Qt::RightButton && !rect().contains(event->position().toPoint()) &&
        onOwner) {
        event->accept();
        setAttribute(Qt::WA_NoMouseReplay); // the click is this menu's, not the window's
        hide();
        // Reported once the menu has closed and let the mouse go.
        QMetaObject::invokeMethod(
            this, [this, global] { emit reopenAt(global); }, Qt::QueuedConnection);
        return;
    }
    QMenu::mousePressEvent(event);
}

namespace {

// Tells assistive technology that a check item of `menu` changed its state (Qt does not when
// the item stays on screen), and has the screen reader say the new state (Qt 6.4 does not
// expose a menu item as checkable, so a reader would not say it by itself).
void ReportCheckState(QMenu* menu, QAction* action) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(menu);
    if (list == nullptr) return;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        if (item == nullptr || item->object() != action) continue;
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
        SayToScreenReader(item, action->isChecked() ? QStringLiteral("coché")
                                                    : QStringLiteral("non coché"));
        return;
    }
}

} // namespace

void CheckMenu::mouseReleaseEvent(QMouseEvent* event) {
    QAction* action = actionAt(event->position().toPoint());
    if (action != nullptr && action->isCheckable() && action->isEnabled()) {
        action->trigger(); // flips the check mark, then runs the handler; the menu stays open
        ReportCheckState(this, action);
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void CheckMenu::keyPressEvent(QKeyEvent* event) {
    QAction* action = activeAction();
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          event->key() == Qt::Key_Space;
    if (enterKey && action != nullptr && action->isCheckable() && action->isEnabled()) {
        action->trigger();
        ReportCheckState(this, action);
        event->accept();
        return;
    }
    QMenu::keyPressEvent(event);
}

namespace {

// The glyph number an item keeps until its picture is drawn.
constexpr char GlyphKey[] = "MenuGlyph";

// A check item's picture while it is checked: the glyph with a bold check mark over its lower
// right corner, so that an option that is on shows at a glance.
QPixmap CheckedPicture(int glyph) {
    QPixmap picture = GlyphFromList(glyph);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(6.5, 10.5);
    tick.lineTo(9.5, 13.5);
    tick.lineTo(15, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(0x00, 0x80, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    return picture;
}

// The item's picture: its glyph, and for a check item the glyph with its check mark.
QIcon ItemPicture(int glyph, bool checkable) {
    QIcon picture(GlyphFromList(glyph));
    if (checkable) picture.addPixmap(CheckedPicture(glyph), QIcon::Normal, QIcon::On);
    return picture;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption, int glyph, bool checkable) {
    auto* action = new QAction(QString::fromUtf8(caption), menu);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(action->text());
    action->setStatusTip(action->text());
    action->setCheckable(checkable);
    action->setProperty(GlyphKey, glyph);
    menu->addAction(action);
    return action;
}

// The pictures are drawn when the menu first opens, not while the window is being built:
// the window's first paint does not show them.
void DrawPicturesAtFirstOpening(QMenu* menu) {
    QObject::connect(
        menu, &QMenu::aboutToShow, menu,
        [menu] {
            for (QAction* action : menu->actions()) {
                const QVariant glyph = action->property(GlyphKey);
                if (glyph.isValid())
                    action->setIcon(ItemPicture(glyph.toInt(), action->isCheckable()));
            }
        },
        Qt::SingleShotConnection);
}

} // namespace

MainMenu BuildMainMenu(QWidget* parent) {
    MainMenu m;
    m.menu = new CheckMenu(parent);
    m.menu->setObjectName("Pop_Calc2");
    m.menu->setAccessibleName(QStringLiteral("Menu principal"));
    m.menu->setFont(PixelFont("Arial", 12));
    m.menu->setToolTipsVisible(false);
    QMenu* menu = m.menu;
    m.modeItem =
        AddItem(menu, "Dxb_Mode", "Mode de travail de la calculatrice ( classique ou RPN )",
                GlyphCalculator, false);
    m.showStackItem =
        AddItem(menu, "Dxb_ShowStack", "Afficher / Masquer les registres de la calculatrice ( F3 )",
                GlyphStackWindow, false);
    menu->addSeparator();
    m.aboutItem = AddItem(menu, "Dxb_Maj", "A Propos de Pivella ", GlyphInfo, false);
    m.quickHelpItem =
        AddItem(menu, "Dxb_H", "Aide rapide de prise en main ( F1 )", GlyphHelp, false);
    m.manualItem =
        AddItem(menu, "Dxb_Manual", "Manuel de prise en main de la calculatrice", GlyphBook, false);
    menu->addSeparator();
    m.skinItem = AddItem(menu, "Dxb_Skin", "Changer le skin d'affichage de la calculatrice",
                         GlyphBrush, false);
    // The tape sits between the groups counted from the top and from the bottom, so that the
    // other items keep their places from either end.
    menu->addSeparator();
    m.tapeItem = AddItem(menu, "Dxb_Tape", "Bande de calcul", GlyphBook, false);
    menu->addSeparator();
    m.topMostItem =
        AddItem(menu, "Dxb_TopMost", "Calculatrice toujours au 1er plan de l'écran ( CTRL + F ) ",
                GlyphPin, true);
    m.transparencyItem = AddItem(menu, "Dxb_CalcTrans", "Calculatrice transparente ( CTRL + T )",
                                 GlyphTransparent, true);
    menu->addSeparator();
    m.hintsItem =
        AddItem(menu, "Dxb_Bulles", "Afficher / Masquer les info-bulles des boutons ( CTRL + I )",
                GlyphBubble, true);
    m.desktopShortcutItem = AddItem(
        menu, "Dxb_DeskTop", "Créer / Supprimer un raccourci sur le bureau", GlyphDesktop, true);
    m.autostartItem =
        AddItem(menu, "Dxb_StartW", "Lancer la calculatrice à l'ouverture de la session",
                GlyphStartup, true);
    menu->addSeparator();
    m.minimizeItem =
        AddItem(menu, "Dxb_Minimize", "Réduire la calculatrice ( ESC )", GlyphMinimize, false);
    m.closeItem = AddItem(menu, "Dxb_Close", "Fermer la calcuatrice ( ESC )", GlyphDoor, false);
    DrawPicturesAtFirstOpening(menu);
    return m;
}
