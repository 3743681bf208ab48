#include "shell/PlacementStore.h"

#include "toolbox/SettingsTable.h"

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

// The length of the overlap of [a1, a2) and [b1, b2), 0 when they do not meet.
qint64 Overlap(qint64 a1, qint64 a2, qint64 b1, qint64 b2) {
    return std::max<qint64>(0, std::min(a2, b2) - std::max(a1, b1));
}

// The distance from [a1, a2) to [b1, b2), 0 when they meet.
qint64 Gap(qint64 a1, qint64 a2, qint64 b1, qint64 b2) {
    return std::max<qint64>({0, b1 - a2, a1 - b2});
}

// The start nearest to `start` of a length `length` inside [areaStart, areaStart + areaLength);
// a length larger than the area starts at the area's start.
qint64 NearestStartInside(qint64 start, qint64 length, qint64 areaStart, qint64 areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

PlacedFrame NearestPlaceInside(const PlacedFrame& frame, const QRect& area) {
    return {NearestStartInside(frame.left, frame.width, area.left(), area.width()),
            NearestStartInside(frame.top, frame.height, area.top(), area.height()), frame.width,
            frame.height};
}

QRect AvailableAreaNearest(const PlacedFrame& frame) {
    QRect best;
    qint64 bestOverlap = -1, bestGap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const qint64 right = frame.left + frame.width, bottom = frame.top + frame.height;
        const qint64 areaRight = qint64(area.left()) + area.width();
        const qint64 areaBottom = qint64(area.top()) + area.height();
        const qint64 overlap = Overlap(frame.left, right, area.left(), areaRight) *
                               Overlap(frame.top, bottom, area.top(), areaBottom);
        const qint64 gap = Gap(frame.left, right, area.left(), areaRight) +
                           Gap(frame.top, bottom, area.top(), areaBottom);
        if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && gap < bestGap)) {
            best = area;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    return best;
}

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
    if (keepSavedPlace) {
        const QString saved = settings_.ReadString(section_, Settings::NormPos.Key, QString());
        if (!saved.isEmpty()) place = saved;
    }
    // Minimised on the task bar or hidden behind the notification-area icon.
    const bool minimized = window->isMinimized() || !window->isVisible();
    // One replacement of the settings file for the whole placement.
    using namespace Settings;
    settings_.WriteStrings(
        section_, {{FormVersion.Where.Key, QString::number(Version)},
                   {PlacementFlags.Where.Key, PlacementFlags.Default},
                   {ShowCmd.Where.Key, QString::number(minimized ? ShowCmd.Max : ShowCmd.Min)},
                   {PixelsPerInch.Key, QString::number(ScreenPixelsPerInch(window))},
                   {MinMaxPos.Where.Key, MinMaxPos.Default},
                   {NormPos.Key, place},
                   {Visible.Where.Key, visible ? QStringLiteral("1") : QStringLiteral("0")}});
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

namespace {

// Watches the window until its first paint, when the window manager has framed it: the frame,
// now of its real size, goes to the place nearest the wanted one where it lies wholly on its
// screen (the wanted place itself when it fits there).
class FirstPaintCheck : public QObject {
public:
    FirstPaintCheck(QWidget* window, const QPoint& wanted) : QObject(window), wanted_(wanted) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            deleteLater();
            KeepOnScreen(window, wanted_);
        }
        return false;
    }

private:
    QPoint wanted_;
};

} // namespace

bool KeepOnScreen(QWidget* window, const QPoint& wanted) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || !window->isVisible()) return false;
    const QRect frame = window->frameGeometry();
    const PlacedFrame at{wanted.x(), wanted.y(), frame.width(), frame.height()};
    const QRect area = AvailableAreaNearest(at);
    if (area.isEmpty()) return false;
    const PlacedFrame placed = NearestPlaceInside(at, area);
    if (placed.left == frame.left() && placed.top == frame.top()) return false;
    handle->setFramePosition(QPoint(static_cast<int>(placed.left), static_cast<int>(placed.top)));
    return true;
}

void KeepOnScreenOnceShown(QWidget* window, const QPoint& wanted) {
    window->installEventFilter(new FirstPaintCheck(window, wanted));
}
