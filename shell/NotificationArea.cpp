#include "shell/NotificationArea.h"

#include "shell/WindowOptions.h"
#include "shell/WindowPlacement.h"
#include "toolbox/ThreadTimer.h"
#include "toolbox/UsableDisplay.h"
#include "toolbox/WindowHelpers.h"
#include "ui/Fonts.h"
#include "ui/ProgramIcon.h"
#include "ui/glyphs/GlyphList.h"
#include "ui/keypad/KeypadKeys.h"
#include "ui/keypad/WindowCommandRunner.h"
#include "ui/skins/SkinDerivedColors.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <cstdint>

namespace {

const char* const TrayHint = "Clic sur l'icône pour Afficher / Réduire la calculatrice";
const char* const BalloonTitle = "Pivella : calculatrice classique ou RPN";
constexpr int BalloonTimeOutMs = 10000;
constexpr std::uint32_t StartHintIntervalMs = 2500;

} // namespace

NotificationArea::NotificationArea(QWidget* window, WindowCommandRunner& commands,
                                   const WindowOptions& options, WindowPlacement& placement)
    : widget_(window), commands_(commands), options_(options), placement_(placement) {
    balloonTimer_ = new ThreadTimer(this);
    balloonTimer_->SetInterval(StartHintIntervalMs);
    balloonTimer_->SetOnTimer([this](ThreadTimer*) { BalloonTimerTicked(); });
    ShowBalloon = [this](const QString& title, const QString& message) {
        if (icon_ == nullptr) return;
        // An empty title and message remove the balloon shown.
        icon_->showMessage(title, message,
                           title.isEmpty() ? QSystemTrayIcon::NoIcon : QSystemTrayIcon::Information,
                           BalloonTimeOutMs);
    };
    // The window's own events are watched, never taken: state changes made by the window
    // manager, the show of a window started minimised, and the first paint (after which the
    // icon is created, so that it never delays the window's first appearance).
    widget_->installEventFilter(this);
}

NotificationArea::~NotificationArea() {
    // The watch calls into the window, which is no longer one once its own destructor ran.
    widget_->removeEventFilter(this);
}

void NotificationArea::CreateIcon() {
    if (icon_ != nullptr || iconRemoved_) return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    menu_ = new QMenu(widget_);
    menu_->setObjectName("Pop_Tray");
    QAction* showItem = menu_->addAction("Afficher / Réduire la calculatrice");
    showItem->setObjectName("Dxb_ShowCalc");
    SetGlyphFromList(showItem, GlyphCalculator);
    menu_->addSeparator();
    QAction* closeItem = menu_->addAction("Fermer la calculatrice");
    closeItem->setObjectName("Dxb_Kit");
    SetGlyphFromList(closeItem, GlyphDoor);
    menu_->setFont(PixelFont("Arial", 13));
    // Drawn in the menus' look from the theme colour (the window's), again after every skin.
    PaintTrayMenu(menu_, DeriveSkinColors(widget_->palette().color(QPalette::Window)));
    connect(showItem, &QAction::triggered, this, &NotificationArea::ShowItemClicked);
    connect(closeItem, &QAction::triggered, this, &NotificationArea::CloseItemClicked);

    // The application's icon is the program's (set at start): shared, not read again.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = ProgramIcon();
    icon_ = new QSystemTrayIcon(icon, widget_);
    icon_->setObjectName("Tray_Main");
    icon_->setToolTip(QString::fromUtf8(TrayHint));
    icon_->setContextMenu(menu_);
    // Only the left button's click toggles; a double click restores nothing by itself.
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    commands_.Run(WindowCommand::Minimize, Trigger::Control);
            });
    icon_->show();
}

void NotificationArea::Remove() {
    iconRemoved_ = true;
    balloonTimer_->SetEnabled(false);
    if (icon_ == nullptr) return;
    icon_->hide();
    icon_->deleteLater();
    icon_ = nullptr;
}

bool NotificationArea::UsesNotificationArea() {
    CreateIcon();
    return icon_ != nullptr && QSystemTrayIcon::isSystemTrayAvailable();
}

bool NotificationArea::InNotificationArea() const {
    return !widget_->isVisible() || widget_->isMinimized();
}

void NotificationArea::Toggle() {
    if (InNotificationArea()) {
        widget_->showNormal();
        widget_->raise();
        widget_->activateWindow();
        RestoreApp();
    } else if (!WindowCanBeBroughtBack()) {
        return; // a native Wayland window, once away, cannot be brought back by the program
    } else if (UsesNotificationArea()) {
        widget_->hide();
    } else {
        ownMinimize_ = true;
        widget_->showMinimized();
        ownMinimize_ = false;
    }
}

void NotificationArea::StartMinimized() {
    // Never mapped while it waits in the notification area: the window manager then has no
    // earlier state of it to report when it first comes on screen.
    if (UsesNotificationArea()) return;
    // Minimising gives the window its native window at once: its place must come first.
    placement_.RestoreOnce();
    widget_->showMinimized();
}

void NotificationArea::ShowItemClicked() {
    commands_.Run(WindowCommand::Minimize, Trigger::Control);
}

void NotificationArea::RestoreApp() {
    SetTopMost(widget_, options_.TopMost());
}

void NotificationArea::CloseItemClicked() {
    commands_.Run(WindowCommand::ExitFromNotificationArea, Trigger::Control);
}

// The window's own minimise (title bar, window manager): the balloon at the first one of the
// run, then into the notification area.
void NotificationArea::SystemMinimize() {
    if (!startHintShown_) {
        if (ShowBalloon) ShowBalloon(QString::fromUtf8(BalloonTitle), QString::fromUtf8(TrayHint));
        balloonTimer_->SetEnabled(true);
    }
    // Leave the task bar once the window manager has finished minimising.
    if (UsesNotificationArea()) HideOnceMinimized();
}

void NotificationArea::HideOnceMinimized() {
    QTimer::singleShot(0, this, [this] {
        if (widget_->isMinimized()) widget_->hide();
    });
}

void NotificationArea::BalloonTimerTicked() {
    balloonTimer_->SetEnabled(false);
    if (!commands_.Ready()) return;
    startHintShown_ = true;
    if (ShowBalloon) ShowBalloon(QString(), QString());
}

bool NotificationArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) WatchWindowState(event);
    return false;
}

void NotificationArea::WatchWindowState(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowStateChange: {
        // A minimise the window did not ask for itself (title bar, window manager) while it
        // is on screen; a start with --minimized changes the state before the first show.
        // The platform may report a change already made: only a real change counts.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimized = change->oldState().testFlag(Qt::WindowMinimized);
        if (wasMinimized == widget_->isMinimized()) break;
        // A window not painted since it was shown cannot have been minimised by the user: such a
        // change is the window manager's late report of an earlier state (a start with
        // --minimized brought back at once by a second start).
        if (widget_->isMinimized() && widget_->isVisible() && paintedSinceShow_ && !ownMinimize_ &&
            commands_.Ready()) {
            SystemMinimize();
        }
        break;
    }
    case QEvent::Show:
        paintedSinceShow_ = false;
        // Started minimised: straight into the notification area.
        if (widget_->isMinimized() && commands_.Ready() && UsesNotificationArea())
            HideOnceMinimized();
        break;
    case QEvent::Paint:
        paintedSinceShow_ = true;
        if (!iconTried_ && commands_.Ready()) {
            iconTried_ = true;
            QTimer::singleShot(0, this, [this] { CreateIcon(); });
        }
        break;
    default:
        break;
    }
}
