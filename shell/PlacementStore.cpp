#include "shell/PlacementStore.h"

#include "shell/SettingsKeys.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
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
std::optional<SavedRect> ReadRect(const SettingsFile& settings, const QString& section,
                                  const char* key, const QRect& fallback) {
    const QString absent = QStringLiteral("\x01absent");
    const QString text = settings.ReadString(section, key, absent);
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

} // namespace

int PlacementStore::ScreenPixelsPerInch(const QWidget* window) {
    const QScreen* screen = window != nullptr && window->screen() != nullptr
                                ? window->screen()
                                : QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

void PlacementStore::Save(const QWidget* window, bool visible, bool keepSavedPlace) const {
    const QRect frame = window->frameGeometry();
    QString place = FourNumbers(frame.left(), frame.top(), frame.left() + frame.width(),
                                frame.top() + frame.height());
    // A place off every screen (the window manager put the window where no screen shows it)
    // is never saved: the place saved before stays, and without one none is written.
    const bool offScreen = !LiesOnSomeScreen(frame);
    if (keepSavedPlace || offScreen) {
        const QString saved = settings_.ReadString(section_, Settings::NormPos.Key, QString());
        if (!saved.isEmpty())
            place = saved;
        else if (offScreen)
            place.clear();
    }
    // Minimised on the task bar or hidden behind the notification-area icon.
    const bool minimized = window->isMinimized() || !window->isVisible();
    // One replacement of the settings file for the whole placement.
    using namespace Settings;
    IniKeyValues keys{{FormVersion.Where.Key, QString::number(Version)},
                      {PlacementFlags.Where.Key, PlacementFlags.Default},
                      {ShowCmd.Where.Key, QString::number(minimized ? ShowCmd.Max : ShowCmd.Min)},
                      {PixelsPerInch.Key, QString::number(ScreenPixelsPerInch(window))},
                      {MinMaxPos.Where.Key, MinMaxPos.Default},
                      {NormPos.Key, place},
                      {Visible.Where.Key, visible ? QStringLiteral("1") : QStringLiteral("0")}};
    if (place.isEmpty()) keys.removeIf([](const auto& key) { return key.first == NormPos.Key; });
    settings_.WriteStrings(section_, keys);
}

bool PlacementStore::Restore(QWidget* window) const {
    using namespace Settings;
    if (settings_.ReadInteger(section_, FormVersion.Where.Key, FormVersion.Default) < Version)
        return false;
    const QRect current = window->frameGeometry();
    const std::optional<SavedRect> minMax =
        ReadRect(settings_, section_, MinMaxPos.Where.Key, QRect(-1, -1, 0, 0));
    const std::optional<SavedRect> normal = ReadRect(settings_, section_, NormPos.Key, current);
    const int savedDpi =
        settings_.ReadInteger(section_, PixelsPerInch.Key, ScreenPixelsPerInch(window));
    if ((!minMax && !normal) || savedDpi != ScreenPixelsPerInch(window)) return false;
    // "MinMaxPos" alone: the normal place is the window's own, which it keeps (not centred).
    const SavedRect normalPlace = normal.value_or(
        SavedRect{current.left(), current.top(), qint64(current.left()) + current.width(),
                  qint64(current.top()) + current.height()});
    // The size is the window's own (its limits hold it); only the position is taken. The frame
    // the window manager will add is not known yet: its height is estimated from the saved
    // frame (its part above and below the window's own height), and the check is made again
    // once the window is shown (KeepOnScreen).
    const qint64 savedHeight = normalPlace.bottom - normalPlace.top;
    const qint64 frameHeight = std::clamp<qint64>(savedHeight - current.height(), 0, 64);
    const PlacedFrame wanted{normalPlace.left, normalPlace.top, current.width(),
                             current.height() + frameHeight};
    const QRect area = AvailableAreaNearest(wanted);
    if (area.isEmpty()) return false;
    // A place that fits on the screen is kept exactly; any other moves to the nearest one that
    // does. That place lies on the screen, so it fits in an int. Moved before it has a native
    // window, the window's position is that of its frame: the window manager puts the frame
    // there.
    const PlacedFrame placed = NearestPlaceInside(wanted, area);
    window->move(QPoint(static_cast<int>(placed.left), static_cast<int>(placed.top)));
    KeepOnScreenOnceShown(
        window, QPoint(static_cast<int>(std::clamp<qint64>(normalPlace.left, INT_MIN, INT_MAX)),
                       static_cast<int>(std::clamp<qint64>(normalPlace.top, INT_MIN, INT_MAX))));
    return true;
}
