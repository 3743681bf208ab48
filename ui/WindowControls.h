// The calculator window's controls: every panel, field, label and keypad button at its place,
// with its fonts, hints, tags, object names and accessible names (the keypad's from its table,
// ui/KeypadKeys). The window (shell/) builds them with BuildWindowControls and connects them.
#pragma once

#include "toolbox/FramedPanel.h"
#include "ui/FlatButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    QListWidget* stackList = nullptr;

    std::array<FlatButton*, 10> digitButtons{}; // by digit (object names "Nbt_0" .. "Nbt_9")
    FlatButton* lastXButton = nullptr;
    FlatButton* modeButton = nullptr;
    FlatButton* divideButton = nullptr;
    FlatButton* reciprocalButton = nullptr;
    FlatButton* factorialButton = nullptr;
    FlatButton* piButton = nullptr;
    FlatButton* memoryRecallButton = nullptr;
    FlatButton* multiplyButton = nullptr;
    FlatButton* squareButton = nullptr;
    FlatButton* cubeButton = nullptr;
    FlatButton* powerButton = nullptr;
    FlatButton* memoryAddButton = nullptr;
    FlatButton* minusButton = nullptr;
    FlatButton* squareRootButton = nullptr;
    FlatButton* roundButton = nullptr;
    FlatButton* averageButton = nullptr;
    FlatButton* memorySubtractButton = nullptr;
    FlatButton* pointButton = nullptr;
    FlatButton* signButton = nullptr;
    FlatButton* plusButton = nullptr;
    FlatButton* wholeDivideButton = nullptr;
    FlatButton* integerPartButton = nullptr;
    FlatButton* clearXButton = nullptr;
    FlatButton* memoryClearButton = nullptr;
    FlatButton* enterButton = nullptr;
    FlatButton* backspaceButton = nullptr;
    FlatButton* percentButton = nullptr;
    FlatButton* moduloButton = nullptr;
    FlatButton* fractionalPartButton = nullptr;
    FlatButton* clearAllButton = nullptr;
    FlatButton* showStackButton = nullptr;
    FlatButton* exchangeButton = nullptr;
    FlatButton* rollUpButton = nullptr;
    FlatButton* rollDownButton = nullptr;
    FlatButton* copyButton = nullptr;
    FlatButton* minimizeButton = nullptr;
    FlatButton* exitButton = nullptr;
    FlatButton* menuButton = nullptr;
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

// Builds every control on `form` in the RPN layout, stack panel hidden.
WindowControls BuildWindowControls(QWidget* form);

// Every keypad button, in the keypad table's order.
std::vector<FlatButton*> KeypadButtons(const WindowControls& layout);
