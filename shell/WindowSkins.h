// The calculator window's look: the skin engine wired to the window (the skin recorded in the
// settings is applied at start, the built-in skin stays when it cannot be) and the skin
// chooser. The engine paints every window of the program; the store holds the built-in skin as
// item 0.
#pragma once

#include "toolbox/ProgramContext.h"
#include "ui/SkinEngine.h"

#include <functional>

class QWidget;

class WindowSkins {
public:
    // What the skins ask of the window they serve.
    struct Window {
        QWidget* widget = nullptr;
        // False while the window is created or closing: the chooser does not open.
        std::function<bool()> ready;
        // Runs after each newly applied skin has painted the window.
        std::function<void()> afterSkin;
    };

    // The skins folders and the record of the chosen skin are those of `context`.
    WindowSkins(Window window, const ProgramContext& context);

    // At start, once the skins folder exists: the skin the settings record, when it can be.
    void ApplyRecordedSkin();
    // The skin chooser, over the window.
    void OpenChooser();

    SkinEngine& Engine() { return engine_; }
    const SkinStore& Store() const { return store_; }

private:
    Window window_;
    SkinStore store_;
    SkinEngine engine_;
};
