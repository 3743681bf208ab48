/*
 * Turns a skin that has been read into what Qt applies. MakeSkinPalette fills a QPalette from the
 * skin's colours. It derives the alternate base and the disabled text colours by mixing each text
 * colour toward its background, and takes the tooltip colours from the application palette current
 * at the call. MakeSkinLabelPalette starts from that palette and puts the label colour into every
 * text role. MakeSkinStyleSheet writes rules with colours as hex strings, shading the button
 * gradients toward white and black. It appends the skin's own sheet last, so its rules override
 * the built ones where specificity is equal.
 */
#include "ui/skins/SkinSheet.h"

#include "ui/skins/HighContrast.h"

#include <QGuiApplication>

namespace {

// Gives "#rrggbb"; any alpha in the colour is dropped.
QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// A colour part of the way from a to b (t from 0 to 1).
QColor Mix(const QColor& a, const QColor& b, double t) {
    // Straight per-channel interpolation in floating point: t = 0 gives a, t = 1 gives b, and the
    // result is always opaque. Example: red (1, 0, 0) toward white at 0.35 gives (1, 0.35, 0.35),
    // about #ff5959.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

QPalette MakeSkinPalette(const SkinData& skin) {
    const SkinColors& c = skin.Colors;
    // The constructor derives every role from the button and window colours; the lines below then
    // override the roles the skin names.
    QPalette p(c.Button, c.Window);
    // Only the active and inactive groups get the full text colours here; the disabled group is
    // given faded ones below.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, c.WindowText);
        p.setColor(group, QPalette::ButtonText, c.ButtonText);
        p.setColor(group, QPalette::Base, c.Edit);
        p.setColor(group, QPalette::AlternateBase, Mix(c.Edit, c.Window, 0.15));
        p.setColor(group, QPalette::Text, c.EditText);
        p.setColor(group, QPalette::Highlight, c.HotTrack);
        p.setColor(group, QPalette::HighlightedText, c.HotTrackText);
    }
    // 55% of the way from the caption to the face. Black on white gives about #8c8c8c.
    // MakeSkinStyleSheet uses the same mix, so the palette and the sheet dim disabled buttons
    // alike.
    const QColor faded = Mix(c.ButtonText, c.Button, 0.55);
    p.setColor(QPalette::Disabled, QPalette::WindowText, Mix(c.WindowText, c.Window, 0.55));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, faded);
    p.setColor(QPalette::Disabled, QPalette::Text, Mix(c.EditText, c.Edit, 0.55));
    // Set explicitly so that a disabled field keeps the skin's edit background instead of the
    // colour the constructor derived.
    p.setColor(QPalette::Disabled, QPalette::Base, c.Edit);
    // Hints keep the desktop's tooltip colours.
    const QPalette app = QGuiApplication::palette();
    // Without a colour group, these set every group.
    p.setColor(QPalette::ToolTipBase, app.color(QPalette::ToolTipBase));
    p.setColor(QPalette::ToolTipText, app.color(QPalette::ToolTipText));
    return p;
}

QPalette MakeSkinLabelPalette(const SkinData& skin) {
    QPalette p = MakeSkinPalette(skin);
    const QColor text = skin.Colors.Text;
    QColor placeholder = text;
    // Half the text's alpha, rounded up: opaque text (255) gives 128.
    placeholder.setAlpha((text.alpha() + 1) / 2);
    // The disabled group is included, so a disabled label keeps the full text colour, as the
    // sheet's QLabel rule leaves it.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role :
             {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            p.setColor(group, role, text);
        p.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    return p;
}

QString MakeSkinStyleSheet(const SkinData& skin) {
    const SkinColors& c = skin.Colors;
    const QString radius = QString::number(skin.Corners);
    // Button gradient: top 35% toward white, bottom 6% toward black, border 32% toward black. For
    // a #c0c0c0 face these give about #d6d6d6, #b4b4b4 and #838383.
    const QString top = Hex(Mix(c.Button, Qt::white, 0.35));
    const QString bottom = Hex(Mix(c.Button, Qt::black, 0.06));
    const QString border = Hex(Mix(c.Button, Qt::black, 0.32));
    const QString hotTop = Hex(Mix(c.ButtonHot, Qt::white, 0.25));
    const QString hot = Hex(c.ButtonHot);
    const QString pressed = Hex(Mix(c.ButtonHot, Qt::black, 0.14));
    const QString faded = Hex(Mix(c.ButtonText, c.Button, 0.55));
    const QString editBorder = Hex(Mix(c.Edit, Qt::black, 0.35));
    const QString menuBorder = Hex(Mix(c.Menu, Qt::black, 0.35));

    QString sheet;
    sheet += QStringLiteral(
                 "QPushButton, QToolButton { color: %1; border: 1px solid %2; border-radius: %3px;"
                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %4, stop:1 %5); }\n")
                 .arg(Hex(c.ButtonText), border, radius, top, bottom);
    sheet += QStringLiteral("QPushButton { padding: 2px 8px; }\n");
    // The default button's border is drawn in the highlight colour, replacing the shaded border of
    // the rule above.
    sheet += QStringLiteral("QPushButton:default { border: 1px solid %1; }\n").arg(Hex(c.HotTrack));
    sheet += QStringLiteral("QPushButton:hover, QToolButton:hover { color: %1;"
                            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2,"
                            " stop:1 %3); }\n")
                 .arg(Hex(c.ButtonHotText), hotTop, hot);
    // Pressed replaces the gradient with a flat, slightly darker hot colour.
    sheet += QStringLiteral("QPushButton:pressed, QToolButton:pressed { background: %1; }\n")
                 .arg(pressed);
    sheet +=
        QStringLiteral("QPushButton:disabled, QToolButton:disabled { color: %1; }\n").arg(faded);
    sheet +=
        QStringLiteral("QLineEdit, QSpinBox, QListWidget, QListView, QTextEdit,"
                       " QPlainTextEdit { color: %1; background: %2; border: 1px solid %3;"
                       " selection-color: %4; selection-background-color: %5; }\n")
            .arg(Hex(c.EditText), Hex(c.Edit), editBorder, Hex(c.HotTrackText), Hex(c.HotTrack));
    sheet += QStringLiteral("QListView::item:selected { color: %1; background: %2; }\n")
                 .arg(Hex(c.HotTrackText), Hex(c.HotTrack));
    sheet += QStringLiteral("QLabel { color: %1; }\n").arg(Hex(c.Text));
    sheet += QStringLiteral("QMenu { color: %1; background: %2; border: 1px solid %3; }\n")
                 .arg(Hex(c.MenuText), Hex(c.Menu), menuBorder);
    sheet += QStringLiteral("QMenu::item:selected { color: %1; background: %2; }\n")
                 .arg(Hex(c.HotTrackText), Hex(c.HotTrack));
    // A button that has the keyboard focus shows it (the keys of the calculator never take it).
    const FocusedButtonColors focused = FocusedButtonColorsOf(c);
    // Comes after the hover and pressed rules, so a button that is hovered and focused at once
    // shows the focus colours, the later rule winning at equal specificity.
    sheet += QStringLiteral("QPushButton:focus, QToolButton:focus { color: %1; background: %2; }\n")
                 .arg(Hex(focused.text), Hex(focused.fill));
    // Appended as given; this function checks nothing in it.
    sheet += skin.StyleSheet;
    return sheet;
}
