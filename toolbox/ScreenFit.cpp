#include "toolbox/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#ifdef PIVELLA_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace {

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

// The X root window's size, in the program's pixels (empty when it is not an X display).
QRect RootWindowArea() {
#ifdef PIVELLA_HAS_XCB
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (connection == nullptr || screen == nullptr) return {};
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (root == nullptr) return {};
    xcb_get_geometry_reply_t* reply =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root->root), nullptr);
    if (reply == nullptr) return {};
    const qreal ratio = std::max<qreal>(screen->devicePixelRatio(), 1e-3);
    const QRect area(0, 0, int(reply->width / ratio), int(reply->height / ratio));
    free(reply);
    return area;
#else
    return {};
#endif
}

// A screen's available area, or its whole area when it reports no available one.
QRect ScreenArea(const QScreen* screen) {
    if (screen == nullptr) return {};
    const QRect available = screen->availableGeometry();
    return available.isEmpty() ? screen->geometry() : available;
}

// A window that may be resized and whose real frame turns out larger than its screen's area is
// made smaller by the difference (the estimate before it was shown was a pixel off at a scale
// above 1, where the frame's logical size is rounded).
void ShrinkToScreen(QWidget* window, const QPoint& wanted) {
    if (window->minimumSize() == window->maximumSize()) return;
    const QRect frame = window->frameGeometry();
    const QRect area =
        AvailableAreaNearest({wanted.x(), wanted.y(), frame.width(), frame.height()});
    if (area.isEmpty()) return;
    const int slack = window->devicePixelRatio() > 1 ? 1 : 0;
    const QSize over(std::max(0, frame.width() + slack - area.width()),
                     std::max(0, frame.height() + slack - area.height()));
    if (over.width() == 0 && over.height() == 0) return;
    window->resize((window->size() - over).expandedTo(window->minimumSize()));
}
// Watches the window until its next paint, when the window manager has framed it: the frame,
// now of its real size, goes to the place nearest the wanted one where it lies wholly on its
// screen (the wanted place itself when it fits there).
class FirstPaintCheck : public QObject {
public:
    FirstPaintCheck(QWidget* window, const QPoint& wanted, bool mayShrink)
        : QObject(window), wanted_(wanted), mayShrink_(mayShrink) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* window = static_cast<QWidget*>(watched);
            window->removeEventFilter(this);
            deleteLater();
            if (mayShrink_) ShrinkToScreen(window, wanted_);
            KeepOnScreen(window, wanted_);
        }
        return false;
    }

private:
    QPoint wanted_;
    bool mayShrink_;
};

} // namespace

PlacedFrame NearestPlaceInside(const PlacedFrame& frame, const QRect& area) {
    return {NearestStartInside(frame.left, frame.width, area.left(), area.width()),
            NearestStartInside(frame.top, frame.height, area.top(), area.height()), frame.width,
            frame.height};
}

QList<QRect> UsableScreenAreas() {
    // Nothing outside the X root window is ever seen: a screen that shrank while the program
    // ran (the output it had was switched off) may still be reported at its old size.
    const QRect root = RootWindowArea();
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = root.isEmpty() ? ScreenArea(screen) : ScreenArea(screen) & root;
        if (!area.isEmpty()) areas.append(area);
    }
    if (areas.isEmpty() && !root.isEmpty()) areas.append(root);
    return areas;
}

QRect PrimaryScreenArea() {
    const QRect root = RootWindowArea();
    const QRect primary = ScreenArea(QGuiApplication::primaryScreen());
    const QRect area = root.isEmpty() ? primary : primary & root;
    if (!area.isEmpty()) return area;
    const QList<QRect> areas = UsableScreenAreas();
    return areas.isEmpty() ? QRect() : areas.front();
}

QRect AreaNearest(const PlacedFrame& frame, const QList<QRect>& areas) {
    QRect best;
    qint64 bestOverlap = -1, bestGap = 0;
    for (const QRect& area : areas) {
        if (area.isEmpty()) continue;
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

QRect AvailableAreaNearest(const PlacedFrame& frame) {
    return AreaNearest(frame, UsableScreenAreas());
}

bool LiesOnSomeScreen(const QRect& frame) {
    const QList<QRect> areas = UsableScreenAreas();
    if (areas.isEmpty()) return true;
    return std::any_of(areas.begin(), areas.end(),
                       [&frame](const QRect& area) { return area.intersects(frame); });
}

QMargins FrameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry(), inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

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
    window->installEventFilter(new FirstPaintCheck(window, wanted, false));
}

bool KeepWhereItIsOnScreen(QWidget* window) {
    return KeepOnScreen(window, window->frameGeometry().topLeft());
}

void FitOnScreenBeforeShow(QWidget* window, const QMargins& frame) {
    // A window not placed yet opens centred over the window it belongs to, as dialogs do.
    const QWidget* owner =
        window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
    if (!window->testAttribute(Qt::WA_Moved) && owner != nullptr) {
        QRect placed(QPoint(), window->size().grownBy(frame));
        placed.moveCenter(owner->frameGeometry().center());
        window->move(placed.topLeft());
    }
    QRect inside = window->geometry();
    // Before it is shown, a top-level window's position is that of its frame.
    if (!window->isVisible()) inside.moveTopLeft(window->pos() + QPoint(frame.left(), frame.top()));
    const PlacedFrame wanted{qint64(inside.left()) - frame.left(),
                             qint64(inside.top()) - frame.top(),
                             qint64(inside.width()) + frame.left() + frame.right(),
                             qint64(inside.height()) + frame.top() + frame.bottom()};
    const QRect area = AvailableAreaNearest(wanted);
    if (area.isEmpty()) return;
    // Larger than the area: smaller, when the window may be resized. At a scale above 1 the
    // frame's logical size is rounded: a pixel more on each side is kept free.
    const int slack = window->devicePixelRatio() > 1 ? 2 : 0;
    const int roomWidth = area.width() - frame.left() - frame.right() - slack;
    const int roomHeight = area.height() - frame.top() - frame.bottom() - slack;
    if (inside.width() > roomWidth || inside.height() > roomHeight) {
        const QSize fitted =
            QSize(std::min(inside.width(), roomWidth), std::min(inside.height(), roomHeight))
                .expandedTo(window->minimumSize());
        if (fitted != inside.size() && window->minimumSize() != window->maximumSize())
            window->resize(fitted);
    }
    const QSize size = window->size();
    const PlacedFrame sized{wanted.left, wanted.top,
                            qint64(size.width()) + frame.left() + frame.right(),
                            qint64(size.height()) + frame.top() + frame.bottom()};
    const PlacedFrame placed = NearestPlaceInside(sized, area);
    // A top-level window's position is that of its frame (the window manager puts the frame
    // there).
    const QPoint corner(int(placed.left), int(placed.top));
    window->move(corner);
    window->installEventFilter(new FirstPaintCheck(window, corner, true));
}
