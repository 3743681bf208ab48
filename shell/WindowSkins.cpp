#include "shell/WindowSkins.h"

#include "ui/SkinChooser.h"

#include <QWidget>

WindowSkins::WindowSkins(Window window, const ProgramContext& context)
    : window_(std::move(window)), engine_(nullptr, context) {
    store_ = MakeMainStore();
    engine_.MainForm = window_.widget;
    engine_.OnAfterSkinForm = [this](QObject* /*sender*/, QWidget* painted,
                                     const QString& /*name*/) {
        if (painted == window_.widget) window_.afterSkin();
    };
}

void WindowSkins::ApplyRecordedSkin() {
    engine_.ReadRecordedSkin();
    // A missing file, a folder or a file the reader refuses changes nothing: the window is
    // then painted with the built-in skin the engine starts with.
    if (!engine_.SetSkinFile(engine_.RecordedSkinFile())) engine_.SkinForm(window_.widget);
}

void WindowSkins::OpenChooser() {
    QWidget* const w = window_.widget;
    if (window_.ready()) OpenSkinChooser(w, w->x() + 300, w->y() + 80, engine_, store_);
}
