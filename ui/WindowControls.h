// The calculator window's controls: every panel, field, label and keypad button at its place,
// with its fonts, hints, tags, object names and accessible names (the keypad's from its table,
// ui/keypad/KeypadKeys). The window (shell/) builds them with BuildWindowControls and connects
// them.
#pragma once

#include "toolbox/FramedPanel.h"
#include "ui/StackList.h"
#include "ui/keypad/FlatButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QSpinBox>
#include <array>
#include <vector>

struct WindowControls {
    FramedPanel* backgroundPanel = nullptr;
    FramedPanel* registersPanel = nullptr;
    FramedPanel* memoryPanel = nullptr;
    FramedPanel* stackPanel = nullptr;
    FramedPanel* listFrame = nullptr;
    QLineEdit* yField = nullptr;
    QLineEdit* xField = nullptr;
    QLineEdit* memoryField = nullptr;
    QSpinBox* fixBox = nullptr;
    QLabel* yLabel = nullptr;
    QLabel* xLabel = nullptr;
    QLabel* memoryLabel = nullptr;
    QLabel* fixLabel = nullptr;
    QLabel* registersCaption = nullptr;
    std::array<QLabel*, 4> stackRowLabels{};
    StackList* stackList = nullptr;

    // Every keypad button, by its row of the keypad table (ui/keypad/KeypadKeys).
    std::vector<FlatButton*> keypadButtons;
    // The buttons the window's code reaches one by one (also in keypadButtons).
    FlatButton* lastXButton = nullptr;    // enabled with Last X
    FlatButton* modeButton = nullptr;     // its hint names the other mode
    FlatButton* piButton = nullptr;       // its hint shows π
    FlatButton* enterButton = nullptr;    // its face follows the mode
    FlatButton* clearAllButton = nullptr; // its face follows the mode
};

// Client sizes of the window: fixed height; width without the stack panel, with it, and after
// leaving RPN mode with the stack panel shown.
inline constexpr int CalcClientHeight = 286;
inline constexpr int CalcNarrowWidth = 416;
inline constexpr int CalcWideWidth = 602;
inline constexpr int CalcClassicFromStackWidth = 420;
// The places in the RPN layout, which the window is built in, of the controls a mode switch
// moves (ModeLayouts.cpp gives their places in each layout).
inline constexpr QRect MemoryPanelPlace{26, 61, 203, 22};
inline constexpr QRect FixLabelPlace{237, 64, 32, 16};
inline constexpr QRect FixBoxPlace{261, 61, 47, 22};
inline constexpr QRect StackPanelPlace{413, 42, 182, 237};
// The window's own colour, also the key colour of the transparent mode.
inline constexpr unsigned CalcWindowColor = 0x80FFFF;

// Builds every control on `form` in the RPN layout but the stack panel (stackPanel, listFrame,
// stackRowLabels and stackList stay null until BuildStackPanel).
WindowControls BuildWindowControls(QWidget* form);

// Builds the stack panel of the controls on `form`, hidden, at its place in the RPN layout with
// the panel shown; nothing when it is built already. The window builds it when it first shows it:
// most sessions never do, and the first picture never has it.
void BuildStackPanel(QWidget* form, WindowControls& controls);

// Whether the stack panel is built and shown.
inline bool StackPanelShown(const WindowControls& controls) {
    return controls.stackPanel != nullptr && controls.stackPanel->isVisible();
}
