#include "shell/PlacementStore.h"

#include "toolbox/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <cmath>
#include <optional>

namespace {

QString FourNumbers(int a, int b, int c, int d) {
    return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d);
}

// "left,top,right,bottom": fields missing from the text take the fallback's values; nullopt
// when the key is absent.
std::optional<QRect> ReadRect(const QString& section, const QString& key, const QRect& fallback) {
    const QString absent = QStringLiteral("\x01absent");
    const QString text = ReadIniString(section, key, absent);
    if (text == absent) return std::nullopt;
    int values[4] = {fallback.left(), fallback.top(), fallback.left() + fallback.width(),
                     fallback.top() + fallback.height()};
    const QStringList fields = text.split(',');
    for (int i = 0; i < 4 && i < fields.size(); ++i) {
        bool ok = false;
        const int value = fields[i].trimmed().toInt(&ok);
        if (ok) values[i] = value;
    }
    return QRect(QPoint(values[0], values[1]), QPoint(values[2] - 1, values[3] - 1));
}

bool OnSomeScreen(const QRect& frame) {
    // At least a corner of the title bar must be reachable on some screen.
    const QRect grip(frame.topLeft(), QSize(std::max(frame.width(), 40), 30));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect visible = screen->availableGeometry().intersected(grip);
        if (visible.width() >= 40 && visible.height() >= 10) return true;
    }
    return false;
}

} // namespace

int TPlacementStore::ScreenPixelsPerInch(const QWidget* window) {
    const QScreen* screen = window != nullptr && window->screen() != nullptr
                                ? window->screen()
                                : QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

void TPlacementStore::Save(const QWidget* window, bool visible) const {
    const QRect frame = window->frameGeometry();
    const bool minimized = window->isMinimized();
    WriteIniInteger(section_, "FormVersion", Version);
    WriteIniInteger(section_, "Flags", 0);
    WriteIniInteger(section_, "ShowCmd", minimized ? 2 : 1);
    WriteIniInteger(section_, "PixelsPerInch", ScreenPixelsPerInch(window));
    WriteIniString(section_, "MinMaxPos", FourNumbers(-1, -1, -1, -1));
    WriteIniString(section_, "NormPos",
                   FourNumbers(frame.left(), frame.top(), frame.left() + frame.width(),
                               frame.top() + frame.height()));
    WriteIniBool(section_, "Visible", visible);
}

bool TPlacementStore::Restore(QWidget* window) const {
    if (ReadIniInteger(section_, "FormVersion", 0) < Version) return false;
    const QRect current = window->frameGeometry();
    const std::optional<QRect> minMax = ReadRect(section_, "MinMaxPos", QRect(-1, -1, 0, 0));
    const std::optional<QRect> normal = ReadRect(section_, "NormPos", current);
    const int savedDpi = ReadIniInteger(section_, "PixelsPerInch", ScreenPixelsPerInch(window));
    if ((!minMax && !normal) || savedDpi != ScreenPixelsPerInch(window) || !normal) return false;
    // The size is the window's own (its limits hold it); only the position is taken.
    const QRect wanted(normal->topLeft(), current.size());
    if (!OnSomeScreen(wanted)) return false;
    window->move(wanted.topLeft());
    return true;
}
