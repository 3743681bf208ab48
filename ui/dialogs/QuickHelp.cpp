#include "ui/dialogs/QuickHelp.h"

#include "toolbox/ScreenFit.h"
#include "ui/Fonts.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <QTextDocumentFragment>

QString PanFdHint() {
    const QStringList lines = {
        "[B]Calculatrice classique ou RPN[] ( notation polonaise inverse )",
        "",
        "[B]Les principaux boutons étant directement asociées à des touches du clavier, la "
        "calculatrice peut être utilisée depuis le clavier.",
        "",
        "CTRL + C[] copie le contenu de \" X \"  dans le presse-papier.",
        "[B]CTRL + T[] Bascule entre calculatrice transparente ou pas",
        "[B]ESC[]  Fermer la calculatrice",
        "",
        "Le bouton \"mode\" permet de basculer entre  les modes \"Clasique\" ou \"RPN\"",
        "Pour une rapide prise en main du mode RPN prenez le temps de lire le manuel",
        "",
        "Lorsque elle est réduite la calculatrice reste accessible depuis son icône à droite de "
        "la barre des tâches",
    };
    return "Calculatrice RPN ( notation polonaise inverse )|" + lines.join("\r\n");
}

QString QuickHelpHtml(const QString& marked) {
    QString html = marked.toHtmlEscaped();
    html.replace("[B]", "<b>").replace("[]", "</b>").replace("\r\n", "<br>");
    return html;
}

namespace {

// The pop-up takes the mouse and the keyboard while it is open (Qt::Popup). A label keeps
// clicks and keys for its text, so the pop-up closes itself here: at the next click, inside or
// outside it, and at the next key. That click or key only closes it.
class QuickHelpPopup : public QLabel {
public:
    explicit QuickHelpPopup(QWidget* window)
        : QLabel(window, Qt::Popup | Qt::FramelessWindowHint) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        close();
    }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        event->accept();
        close();
    }
    void keyPressEvent(QKeyEvent* event) override {
        event->accept();
        close();
    }
};

} // namespace

QWidget* ShowQuickHelp(QWidget* window) {
    const QPoint corner = window->frameGeometry().topLeft();
    QCursor::setPos(corner + QPoint(100, 100));
    const QString hint = PanFdHint();
    auto* popup = new QuickHelpPopup(window);
    popup->setObjectName("Pop_QuickHelp");
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setTextFormat(Qt::RichText);
    popup->setWordWrap(true);
    popup->setFont(PixelFont("Arial", 13));
    popup->setText(QuickHelpHtml(hint.section('|', 1)));
    // A screen reader meets the pop-up as it opens: it takes the focus, and its name is its
    // text, which the reader says.
    popup->setFocusPolicy(Qt::StrongFocus);
    popup->setAccessibleName(QStringLiteral("Aide rapide : ") +
                             QTextDocumentFragment::fromHtml(popup->text()).toPlainText());
    popup->setMargin(8);
    popup->setStyleSheet("QLabel { background: palette(tooltip-base); color: palette(tooltip-text);"
                         " border: 1px solid palette(dark); }");
    popup->setFixedWidth(550);
    popup->adjustSize();
    popup->move(corner + QPoint(70, 70));
    FitOnScreenBeforeShow(popup, QMargins()); // it has no frame
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
    return popup;
}
