/*
 * Sets up the program's hints and shows them. InstallHintLook swaps in a style that changes only
 * the tool-tip delay, then sets the hint font. ShowHint passes a widget's tool tip through
 * WrapHintText before showing it. Wrapping works one paragraph at a time and breaks only at
 * spaces.
 */
#include "ui/HintLook.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

namespace {

// The application's style with the hint delay changed, nothing else.
class HintDelayStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Only the tool-tip wake-up delay is answered here; every other hint goes to the proxied
    // style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return HintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A word joins the line unless that makes the line wider than width. The first word and empty
// words never break, so "a  b" splits into "a", "", "b" and rebuilds as "a  b" on one line. The
// space at a break is dropped.
QString WrapParagraph(const QString& paragraph, const QFontMetrics& metrics, int width) {
    // Words are separated by single spaces, so that runs of spaces inside a line are kept.
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QStringList lines;
    QString line;
    bool lineStarted = false;
    for (const QString& word : words) {
        const QString longer = lineStarted ? line + QLatin1Char(' ') + word : word;
        if (lineStarted && !word.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
        lineStarted = true;
    }
    lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QFont HintFont() {
    return PixelFont(QStringLiteral("Arial"), 12);
}

QString WrapHintText(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QString unified = text;
    // \r\n is turned into \n before any lone \r is, or each Windows line end would become two
    // breaks.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList paragraphs = unified.split(QLatin1Char('\n'));
    for (QString& paragraph : paragraphs)
        paragraph = WrapParagraph(paragraph, metrics, width);
    return paragraphs.join(QLatin1Char('\n'));
}

void InstallHintLook() {
    static bool done = false;
    // Without a QApplication it returns before setting done, so a call made once one exists still
    // installs the look.
    if (done || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    done = true;
    RegisterFontSubstitutions();
    // The style first: a new style puts back the fonts of the theme.
    QApplication::setStyle(new HintDelayStyle(QApplication::style()->name()));
    QToolTip::setFont(HintFont());
}

bool ShowHint(QWidget* widget, const QPoint& globalPos) {
    if (widget == nullptr || widget->toolTip().isEmpty()) return false;
    QToolTip::showText(globalPos, WrapHintText(widget->toolTip(), HintFont()), widget, QRect(),
                       widget->toolTipDuration());
    return true;
}
