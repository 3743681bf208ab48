// The notification-area icon Tray_Main with its menu Pop_Tray, the show-or-hide toggle (icon,
// Escape, the minimise button and menu item, the tray menu), and the balloon shown at the first
// minimise of a run through the title bar.
//
// With a system tray, a minimised calculator is hidden: only the icon remains, no task-bar
// entry. Without one (no tray running on the desktop), minimising goes to the task bar as usual
// so that the window can always be brought back.
#include "shell/Calc_Frm.h"

#include "toolbox/GlyphList.h"
#include "toolbox/OlmThreadTimer.h"
#include "toolbox/UsableDisplay.h"
#include "toolbox/WindowHelpers.h"
#include "ui/Fonts.h"
#include "ui/ProgramIcon.h"
#include "ui/SkinDerivedColors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace {

const char* const TrayHint = "Clic sur l'icône pour Afficher / Réduire la calculatrice";
const char* const BalloonTitle = "Pivella : calculatrice classique ou RPN";
constexpr int BalloonTimeOutMs = 10000;
constexpr std::uint32_t StartHintIntervalMs = 2500;

// Watches the window's own events without taking them: state changes made by the window
// manager, the show of a window started minimised, and the first paint (after which the tray
// icon is created, so that it never delays the window's first appearance).
class WindowStateWatcher : public QObject {
public:
    WindowStateWatcher(QObject* parent, std::function<void(QEvent*)> onEvent)
        : QObject(parent), onEvent_(std::move(onEvent)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent()) onEvent_(event);
        return false;
    }

private:
    std::function<void(QEvent*)> onEvent_;
};

} // namespace

void TFrm_Calc::PrepareNotificationArea() {
    Tmr_StartHint = new TOlmThreadTimer(this);
    Tmr_StartHint->SetInterval(StartHintIntervalMs);
    Tmr_StartHint->SetOnTimer([this](TOlmThreadTimer*) { Tmr_StartHintTimer(); });
    ShowTrayBalloon = [this](const QString& title, const QString& message) {
        if (Tray_Main == nullptr) return;
        // An empty title and message remove the balloon shown.
        Tray_Main->showMessage(title, message,
                               title.isEmpty() ? QSystemTrayIcon::NoIcon
                                               : QSystemTrayIcon::Information,
                               BalloonTimeOutMs);
    };
    stateWatcher_ = new WindowStateWatcher(this, [this](QEvent* e) { WatchWindowState(e); });
    installEventFilter(stateWatcher_);
}

void TFrm_Calc::CreateTrayIcon() {
    if (Tray_Main != nullptr || trayRemoved_) return;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    Pop_Tray = new QMenu(this);
    Pop_Tray->setObjectName("Pop_Tray");
    Dxb_ShowCalc = Pop_Tray->addAction("Afficher / Réduire la calculatrice");
    Dxb_ShowCalc->setObjectName("Dxb_ShowCalc");
    SetGlyphFromList(Dxb_ShowCalc, GlyphCalculator);
    Pop_Tray->addSeparator();
    Dxb_Kit = Pop_Tray->addAction("Fermer la calculatrice");
    Dxb_Kit->setObjectName("Dxb_Kit");
    SetGlyphFromList(Dxb_Kit, GlyphDoor);
    Pop_Tray->setFont(PixelFont("Arial", 13));
    // Drawn like the main menu from the theme colour (the window's), again after every skin.
    PaintMenuLikeMain(Pop_Tray, DeriveSkinColors(palette().color(QPalette::Window)));
    connect(Dxb_ShowCalc, &QAction::triggered, this, &TFrm_Calc::Dxb_ShowCalcClick);
    connect(Dxb_Kit, &QAction::triggered, this, &TFrm_Calc::Dxb_KitClick);

    // The application's icon is the program's (set at start): shared, not read again.
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = ProgramIcon();
    Tray_Main = new QSystemTrayIcon(icon, this);
    Tray_Main->setObjectName("Tray_Main");
    Tray_Main->setToolTip(QString::fromUtf8(TrayHint));
    Tray_Main->setContextMenu(Pop_Tray);
    // Only the left button's click toggles; a double click restores nothing by itself.
    connect(Tray_Main, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) Tray_MainLButtonDown();
            });
    Tray_Main->show();
}

void TFrm_Calc::RemoveTrayIcon() {
    trayRemoved_ = true;
    if (Tmr_StartHint != nullptr) Tmr_StartHint->SetEnabled(false);
    if (Tray_Main == nullptr) return;
    Tray_Main->hide();
    Tray_Main->deleteLater();
    Tray_Main = nullptr;
}

bool TFrm_Calc::UsesNotificationArea() {
    CreateTrayIcon();
    return Tray_Main != nullptr && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TFrm_Calc::InNotificationArea() const {
    return !isVisible() || isMinimized();
}

void TFrm_Calc::Tray_MainLButtonDown() {
    if (!WindowReady()) return;
    if (InNotificationArea()) {
        showNormal();
        raise();
        activateWindow();
        Tray_MainRestoreApp();
    } else if (!WindowCanBeBroughtBack()) {
        return; // a native Wayland window, once away, cannot be brought back by the program
    } else if (UsesNotificationArea()) {
        hide();
    } else {
        ownMinimize_ = true;
        showMinimized();
        ownMinimize_ = false;
    }
}

void TFrm_Calc::StartMinimized() {
    // Never mapped while it waits in the notification area: the window manager then has no
    // earlier state of it to report when it first comes on screen.
    if (UsesNotificationArea()) return;
    // Minimising gives the window its native window at once: its place must come first.
    RestorePlacementOnce();
    showMinimized();
}

void TFrm_Calc::Nbt_MinimizeClick() {
    Tray_MainLButtonDown();
}

void TFrm_Calc::Dxb_ShowCalcClick() {
    Tray_MainLButtonDown();
}

void TFrm_Calc::Tray_MainRestoreApp() {
    SetTopMost(this, M.Dxb_TopMost->isChecked());
}

void TFrm_Calc::Dxb_KitClick() {
    if (WindowReady()) CloseAsAsked();
}

void TFrm_Calc::SystemMinimize() {
    if (!StartHintShown()) {
        if (ShowTrayBalloon)
            ShowTrayBalloon(QString::fromUtf8(BalloonTitle), QString::fromUtf8(TrayHint));
        Tmr_StartHint->SetEnabled(true);
    }
    if (UsesNotificationArea()) {
        // Leave the task bar once the window manager has finished minimising.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) hide();
        });
    }
}

void TFrm_Calc::Tmr_StartHintTimer() {
    Tmr_StartHint->SetEnabled(false);
    if (!WindowReady()) return;
    startHintTag_ = 1;
    if (ShowTrayBalloon) ShowTrayBalloon(QString(), QString());
}

void TFrm_Calc::WatchWindowState(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowStateChange: {
        // A minimise the window did not ask for itself (title bar, window manager) while it
        // is on screen; a start with --minimized changes the state before the first show.
        // The platform may report a change already made: only a real change counts.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimized = change->oldState().testFlag(Qt::WindowMinimized);
        if (wasMinimized == isMinimized()) break;
        // A window not painted since it was shown cannot have been minimised by the user: such a
        // change is the window manager's late report of an earlier state (a start with
        // --minimized brought back at once by a second start).
        if (isMinimized() && isVisible() && paintedSinceShow_ && !ownMinimize_ && WindowReady()) {
            SystemMinimize();
        }
        break;
    }
    case QEvent::Show:
        paintedSinceShow_ = false;
        if (isMinimized() && WindowReady() && UsesNotificationArea()) {
            // Started minimised: straight into the notification area.
            QTimer::singleShot(0, this, [this] {
                if (isMinimized()) hide();
            });
        }
        break;
    case QEvent::Paint:
        paintedSinceShow_ = true;
        if (!trayTried_ && WindowReady()) {
            trayTried_ = true;
            QTimer::singleShot(0, this, [this] { CreateTrayIcon(); });
        }
        break;
    default:
        break;
    }
}
