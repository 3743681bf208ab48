// The switch between classic and RPN mode (the layout side; the engine keeps X and the memory
// and clears the rest), the stack panel and the window's width, and the main menu's state.
#include "shell/Calc_Frm.h"

#include "toolbox/ShellLinker.h"
#include "ui/ManualViewer.h"
#include "ui/ModeLayouts.h"

#include <QFileInfo>

void TFrm_Calc::Dxb_ModeClick() {
    Calc.Alter([this](pivella::Calculator& calc) {
        const bool leavingRpn = !calc.IsClassic();
        const bool stackVisible = L.Pan_P->isVisible();
        if (leavingRpn)
            ApplyClassicLayout(stackVisible);
        else
            ApplyRpnLayout(calc.State().StackWasShown);
        calc.SwitchMode(stackVisible); // saves the mode, clears all but X and the memory
        UpdateModeTexts();             // the Mode key's hint names the other mode at once
        MirrorEngine();
    });
}

// Both layouts are tabled in ui/ModeLayouts: each switch puts every control at its table place,
// whatever it was before.
void TFrm_Calc::ApplyClassicLayout(bool stackWasVisible) {
    ApplyModeLayout(this, L, stackWasVisible ? ModeLayout::ClassicFromStack : ModeLayout::Classic);
}

void TFrm_Calc::ApplyRpnLayout(bool stackWasShown) {
    ApplyModeLayout(this, L, stackWasShown ? ModeLayout::RpnWithStack : ModeLayout::Rpn);
}

void TFrm_Calc::Nbt_ShowStackClick() {
    if (Calc->IsClassic()) return;
    ApplyModeLayout(this, L, L.Pan_P->isVisible() ? ModeLayout::Rpn : ModeLayout::RpnWithStack);
}

void TFrm_Calc::SetClientWidth(int width) {
    setFixedSize(width, CalcClientHeight);
}

void TFrm_Calc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (L.Pan_Fd != nullptr) L.Pan_Fd->setGeometry(rect());
}

void TFrm_Calc::UpdateModeTexts() {
    const char* other = Calc->IsClassic() ? ModeItemToRpn : ModeItemToClassic;
    M.Dxb_Mode->setText(QString::fromUtf8(other));
    M.Dxb_Mode->setToolTip(M.Dxb_Mode->text());
    L.Nbt_Mode->SetHint(QString::fromUtf8(other));
    // The X field holds the window's focus: its name tells a screen reader the mode too.
    L.Chp_1->setAccessibleName(Calc->IsClassic()
                                   ? QStringLiteral("Registre X, calculatrice classique")
                                   : QStringLiteral("Registre X, calculatrice RPN"));
}

void TFrm_Calc::Pop_Calc2Popup() {
    UpdateModeTexts();
    M.Dxb_ShowStack->setVisible(!Calc->IsClassic());
    const QSignalBlocker quietStart(M.Dxb_StartW);
    const QSignalBlocker quietDesk(M.Dxb_DeskTop);
    // The check marks and the manual item follow the files, read again at each opening.
    const QString startup = ShortcutPath(context_.folders.Startup, "Pivella");
    const QString desktop = ShortcutPath(context_.folders.Desktop, "Pivella");
    M.Dxb_StartW->setChecked(!startup.isEmpty() && QFileInfo::exists(startup));
    M.Dxb_DeskTop->setChecked(!desktop.isEmpty() && QFileInfo::exists(desktop));
    M.Dxb_Manual->setVisible(ManualExists(context_.folders));
}
