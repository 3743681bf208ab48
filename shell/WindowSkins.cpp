#include "shell/WindowSkins.h"

#include "ui/skins/SkinChooser.h"

#include <QWidget>

WindowSkins::WindowSkins(QWidget* window, std::function<void()> afterSkin,
                         const ProgramContext& context)
    : window_(window), afterSkin_(std::move(afterSkin)), engine_(nullptr, context) {
    store_ = MakeMainStore();
    engine_.MainForm = window_;
    engine_.OnAfterSkinForm = [this](QObject* /*sender*/, QWidget* painted,
                                     const QString& /*name*/) {
        if (painted == window_) afterSkin_();
    };
}

void WindowSkins::ApplyRecordedSkin() {
    engine_.ReadRecordedSkin();
    // A missing file, a folder or a file the reader refuses changes nothing: the window is
    // then painted with the built-in skin the engine starts with.
    if (!engine_.SetSkinFile(engine_.RecordedSkinFile())) engine_.SkinForm(window_);
}

void WindowSkins::OpenChooser() {
    QWidget* const w = window_;
    OpenSkinChooser(w, w->x() + 300, w->y() + 80, engine_, store_);
}
