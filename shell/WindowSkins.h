// The calculator window's look: the skin engine wired to the window (the skin recorded in the
// settings is applied at start, the built-in skin stays when it cannot be) and the skin
// chooser. The engine paints every window of the program; the store holds the built-in skin as
// item 0.
#pragma once

#include "toolbox/ProgramContext.h"
#include "ui/skins/SkinEngine.h"

#include <functional>

class QWidget;

class WindowSkins {
public:
    // The look of `window`, with the skins folders and the record of the chosen skin of
    // `context`; `afterSkin` runs after each newly applied skin has painted the window.
    WindowSkins(QWidget* window, std::function<void()> afterSkin, const ProgramContext& context);

    // At start, once the skins folder exists: the skin the settings record, when it can be.
    void ApplyRecordedSkin();
    // The skins command: the skin chooser, over the window.
    void OpenChooser();

    SkinEngine& Engine() { return engine_; }
    const SkinStore& Store() const { return store_; }

private:
    QWidget* const window_;
    const std::function<void()> afterSkin_;
    SkinStore store_;
    SkinEngine engine_;
};
