// The calculator window's look: the skin engine wired to the window (the skin recorded in the
// settings is applied at start, the built-in skin stays when it cannot be), the colours the
// window derives from every newly applied skin, the skin chooser and the about box.
#include "shell/Calc_Frm.h"

#include "shell/ColorKeyMask.h"
#include "ui/About_Frm.h"
#include "ui/SkinCalc_Frm.h"
#include "ui/SkinDerivedColors.h"

void TFrm_Calc::SetUpSkinEngine() {
    Main_Store = MakeMainStore();
    Skn_Main.MainForm = this;
    Skn_Main.OnAfterSkinForm = [this](QObject* sender, QWidget* window, const QString& name) {
        Skn_MainAfterSkinForm(sender, window, name);
    };
}

void TFrm_Calc::ApplyRecordedSkin() {
    // A missing file, a folder or a file the reader refuses changes nothing: the window is
    // then painted with the built-in skin the engine starts with.
    if (!Skn_Main.SetSkinFile(Skn_Main.RecordedSkinFile())) Skn_Main.SkinForm(this);
}

void TFrm_Calc::Skn_MainAfterSkinForm(QObject* /*sender*/, QWidget* window,
                                      const QString& /*name*/) {
    if (window != this) return;
    const DerivedSkinColors colors =
        ApplyMainAfterSkin(palette().color(QPalette::Window), M.Pop_Calc2, L.Pan_Fd, Pop_Tray);
    Skn_Main.SetThemeColor(colors.Theme);
    // The colour key of the transparent mode is the theme colour: a transparent window takes
    // its new shape from the new look.
    if (transparent_) SetColorKeyTransparency(this, Skn_Main.ThemeColor(), true);
}

void TFrm_Calc::Dxb_SkinClick() {
    if (WindowReady()) OpenSkinChooser(this, x() + 300, y() + 80, Skn_Main, Main_Store);
}

void TFrm_Calc::Dxb_MAJClick() {
    if (WindowReady()) OpenAboutBox(this, Skn_Main.ThemeColor());
}
