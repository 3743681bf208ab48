#include "toolbox/WindowHelpers.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>
#include <QWindow>

void SetTopMost(QWidget* window, bool onTop) {
    if (window == nullptr) return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || !window->testAttribute(Qt::WA_WState_Created)) {
        // No native window yet: the flag is simply part of the window it will get.
        if (flags != window->windowFlags()) window->setWindowFlags(flags);
        return;
    }
    if (flags == window->windowFlags() && handle->flags() == flags) return;
    // The native window exists: it changes its stacking band in place (on X11 the window
    // manager's "above" state). Setting the widget's flags would re-create it: unmapped and
    // mapped again, it would lose its place in the stacking order, the keyboard focus and any
    // menu open on it. A hidden window takes the new band when it is next shown (Qt's X11
    // platform may give it a new native window at that moment).
    window->overrideWindowFlags(flags);
    handle->setFlags(flags);
}

void StopRedraw(QWidget* widget) {
    if (widget != nullptr) widget->setUpdatesEnabled(false);
}

void ResumeRedraw(QWidget* widget, bool reshow) {
    if (widget == nullptr) return;
    widget->setUpdatesEnabled(true);
    widget->update();
    InvalidateTree(widget);
    if (reshow && widget->isVisible()) {
        widget->hide();
        widget->show();
    }
}

void InvalidateTree(QWidget* widget) {
    if (widget == nullptr) return;
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->update();
}

QColor ColorBlend(const QColor& a, const QColor& b, int step, int steps) {
    if (steps == 0 || step >= steps) return b;
    if (step < 1) return a;
    const auto blend = [&](int from, int to) {
        const long long product = static_cast<long long>(to - from) * step;
        return static_cast<int>(static_cast<double>(product) / steps + from);
    };
    const QRgb ra = a.rgb();
    const QRgb rb = b.rgb();
    return QColor(blend(qRed(ra), qRed(rb)), blend(qGreen(ra), qGreen(rb)),
                  blend(qBlue(ra), qBlue(rb)));
}

QColor ThemeOrButtonFace(const QColor& theme) {
    return theme.isValid() ? theme : QGuiApplication::palette().color(QPalette::Button);
}
