#include "shell/PlacementStore.h"

#include "toolbox/IniFile.h"
#include "toolbox/SettingsTable.h"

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

// The four numbers of a saved rectangle, "left,top,right,bottom". They are kept in 64 bits:
// a settings file can hold any 32-bit values, and sums or differences of those must not wrap.
struct SavedRect {
    qint64 left = 0, top = 0, right = 0, bottom = 0;
};

// Fields missing from the text (or not numbers) take the fallback's values; nullopt when the key
// is absent.
std::optional<SavedRect> ReadRect(const QString& section, const char* key, const QRect& fallback) {
    const QString absent = QStringLiteral("\x01absent");
    const QString text = ReadIniString(section, key, absent);
    if (text == absent) return std::nullopt;
    qint64 values[4] = {fallback.left(), fallback.top(), qint64(fallback.left()) + fallback.width(),
                        qint64(fallback.top()) + fallback.height()};
    const QStringList fields = text.split(',');
    for (int i = 0; i < 4 && i < fields.size(); ++i) {
        bool ok = false;
        const int value = fields[i].trimmed().toInt(&ok);
        if (ok) values[i] = value;
    }
    return SavedRect{values[0], values[1], values[2], values[3]};
}

// The length of the overlap of [a1, a2) and [b1, b2), 0 when they do not meet.
qint64 Overlap(qint64 a1, qint64 a2, qint64 b1, qint64 b2) {
    return std::max<qint64>(0, std::min(a2, b2) - std::max(a1, b1));
}

// At least a piece of the title bar of a frame whose top-left corner is at (left, top) must be
// reachable on some screen: 40 pixels wide and 10 high within the top 30 of the frame.
bool OnSomeScreen(qint64 left, qint64 top, int width) {
    const qint64 gripRight = left + std::max(width, 40);
    const qint64 gripBottom = top + 30;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 x = Overlap(left, gripRight, area.left(), qint64(area.left()) + area.width());
        const qint64 y = Overlap(top, gripBottom, area.top(), qint64(area.top()) + area.height());
        if (x >= 40 && y >= 10) return true;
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
    // Minimised on the task bar or hidden behind the notification-area icon.
    const bool minimized = window->isMinimized() || !window->isVisible();
    // One replacement of the settings file for the whole placement.
    using namespace Settings;
    WriteIniStrings(
        section_,
        {{FormVersion.Where.Key, QString::number(Version)},
         {PlacementFlags.Where.Key, PlacementFlags.Default},
         {ShowCmd.Where.Key, QString::number(minimized ? ShowCmd.Max : ShowCmd.Min)},
         {PixelsPerInch.Key, QString::number(ScreenPixelsPerInch(window))},
         {MinMaxPos.Where.Key, MinMaxPos.Default},
         {NormPos.Key, FourNumbers(frame.left(), frame.top(), frame.left() + frame.width(),
                                   frame.top() + frame.height())},
         {Visible.Where.Key, visible ? QStringLiteral("1") : QStringLiteral("0")}});
}

bool TPlacementStore::Restore(QWidget* window) const {
    using namespace Settings;
    if (ReadIniInteger(section_, FormVersion.Where.Key, FormVersion.Default) < Version)
        return false;
    const QRect current = window->frameGeometry();
    const std::optional<SavedRect> minMax =
        ReadRect(section_, MinMaxPos.Where.Key, QRect(-1, -1, 0, 0));
    const std::optional<SavedRect> normal = ReadRect(section_, NormPos.Key, current);
    const int savedDpi = ReadIniInteger(section_, PixelsPerInch.Key, ScreenPixelsPerInch(window));
    if ((!minMax && !normal) || savedDpi != ScreenPixelsPerInch(window) || !normal) return false;
    // The size is the window's own (its limits hold it); only the position is taken.
    if (!OnSomeScreen(normal->left, normal->top, current.width())) return false;
    // A top-left corner on a screen fits in an int. Moved before it has a native window, the
    // window's position is that of its frame: the window manager puts the frame there.
    window->move(QPoint(static_cast<int>(normal->left), static_cast<int>(normal->top)));
    return true;
}
