// The switch between classic and RPN mode (the layout side; the engine keeps X and the memory
// and clears the rest), the stack panel and the window's width, and the main menu's state.
#include "shell/Calc_Frm.h"

#include "toolbox/GlyphList.h"
#include "toolbox/ShellLinker.h"
#include "toolbox/ToolBoxValues.h"
#include "ui/ManualViewer.h"

#include <QFileInfo>

namespace {
const char* const EnterHintClassic = "Termine l'opération en cours et en affiche le résultat";
const char* const EnterHintRpn = "Termine la saisie du nombre et introduit celle du nombre suivant";
} // namespace

void TFrm_Calc::Dxb_ModeClick() {
    const bool leavingRpn = !Calc.IsClassic();
    const bool stackVisible = L.Pan_P->isVisible();
    if (leavingRpn)
        ApplyClassicLayout(stackVisible);
    else
        ApplyRpnLayout(Calc.State().StackWasShown);
    Calc.SwitchMode(stackVisible); // saves the mode, clears all but X and the memory
    MirrorEngine();
}

void TFrm_Calc::ApplyClassicLayout(bool stackWasVisible) {
    L.Nbt_Enter->SetHint(QString::fromUtf8(EnterHintClassic));
    setWindowTitle(" Calculatrice classique");
    if (stackWasVisible) {
        L.Pan_P->hide();
        SetClientWidth(CalcClassicFromStackWidth);
    }
    L.Nbt_Enter->setText(QString());
    L.Nbt_LastX->hide();
    const int fixWidth = L.Chp_Fix->width();
    L.Chp_Fix->move(L.Nbt_LastX->x(), L.Chp_Fix->y());
    L.Lab_Fix->move(L.Lab_Fix->x() + fixWidth, L.Lab_Fix->y());
    L.Pan_Mem->resize(L.Pan_Mem->width() + fixWidth, L.Pan_Mem->height());
    L.Nbt_Enter->setIcon(QIcon(GlyphFromList(GlyphClassicEnter, 32)));
    L.Nbt_Enter->setIconSize(QSize(32, 32));
    L.Nbt_Enter->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (QWidget* rpnOnly : {L.Nbt_RotH, L.Nbt_RotB, L.Nbt_Xy, L.Nbt_ShowStack})
        rpnOnly->hide();
    L.Nbt_ClearAll->setText("Clear");
    L.Nbt_ClearAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    L.Nbt_ClearAll->resize(97, L.Nbt_ClearAll->height());
}

void TFrm_Calc::ApplyRpnLayout(bool stackWasShown) {
    L.Nbt_Enter->SetHint(QString::fromUtf8(EnterHintRpn));
    setWindowTitle(" Calculatrice RPN");
    L.Nbt_Enter->setIcon(QIcon());
    L.Nbt_Enter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    L.Nbt_Enter->setText("Entrée");
    if (WindowReady()) {
        const int fixWidth = L.Chp_Fix->width();
        L.Chp_Fix->move(L.Nbt_Fact->x(), L.Chp_Fix->y());
        L.Lab_Fix->move(L.Lab_Fix->x() - fixWidth, L.Lab_Fix->y());
        L.Pan_Mem->resize(L.Pan_Mem->width() - fixWidth, L.Pan_Mem->height());
    }
    for (QWidget* rpnOnly : {L.Nbt_LastX, L.Nbt_RotH, L.Nbt_RotB, L.Nbt_Xy, L.Nbt_ShowStack})
        rpnOnly->show();
    L.Nbt_ClearAll->setText(QString());
    L.Nbt_ClearAll->setToolButtonStyle(Qt::ToolButtonIconOnly);
    L.Nbt_ClearAll->resize(L.Nbt_Clx->width(), L.Nbt_ClearAll->height());
    if (stackWasShown) {
        SetClientWidth(CalcWideWidth);
        L.Pan_P->show();
    }
}

void TFrm_Calc::Nbt_ShowStackClick() {
    if (Calc.IsClassic()) return;
    if (L.Pan_P->isVisible()) {
        L.Pan_P->hide();
        SetClientWidth(CalcNarrowWidth);
    } else {
        SetClientWidth(CalcWideWidth);
        L.Pan_P->show();
    }
}

void TFrm_Calc::SetClientWidth(int width) {
    setFixedSize(width, CalcClientHeight);
}

void TFrm_Calc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (L.Pan_Fd != nullptr) L.Pan_Fd->setGeometry(rect());
}

void TFrm_Calc::UpdateModeTexts() {
    const char* other = Calc.IsClassic() ? ModeItemToRpn : ModeItemToClassic;
    M.Dxb_Mode->setText(QString::fromUtf8(other));
    M.Dxb_Mode->setToolTip(M.Dxb_Mode->text());
    L.Nbt_Mode->SetHint(QString::fromUtf8(other));
}

void TFrm_Calc::Pop_Calc2Popup() {
    UpdateModeTexts();
    M.Dxb_ShowStack->setVisible(!Calc.IsClassic());
    const QSignalBlocker quietStart(M.Dxb_StartW);
    const QSignalBlocker quietDesk(M.Dxb_DeskTop);
    // The check marks and the manual item follow the files, read again at each opening.
    const QString startup = ShortcutPath(StartupFolder, "Pivella");
    const QString desktop = ShortcutPath(DesktopFolder, "Pivella");
    M.Dxb_StartW->setChecked(!startup.isEmpty() && QFileInfo::exists(startup));
    M.Dxb_DeskTop->setChecked(!desktop.isEmpty() && QFileInfo::exists(desktop));
    M.Dxb_Manual->setVisible(ManualExists());
}
