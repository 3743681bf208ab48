// The calculator window's controls: every panel, field, label and keypad button at its place,
// with its fonts, hints, tags, object names and accessible names (the keypad's from its table,
// ui/KeypadKeys). The window (shell/) builds them with BuildCalcLayout and connects them.
#pragma once

#include "toolbox/PanelOlm.h"
#include "ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <array>
#include <vector>

struct CalcLayout {
    TPanelOlm* Pan_Fd = nullptr;
    TPanelOlm* Pan_Top = nullptr;
    TPanelOlm* Pan_Mem = nullptr;
    TPanelOlm* Pan_P = nullptr;
    TPanelOlm* PanelOlm1 = nullptr;
    QLineEdit* Chp_Y = nullptr;
    QLineEdit* Chp_1 = nullptr;
    QLineEdit* Chp_M = nullptr;
    QSpinBox* Chp_Fix = nullptr;
    QLabel* Lab_Y = nullptr;
    QLabel* Lab_X = nullptr;
    QLabel* RzLabel7 = nullptr;
    QLabel* Lab_Fix = nullptr;
    QLabel* RzLabel9 = nullptr;
    std::array<QLabel*, 4> RowLabels{};
    QListWidget* Lbx_1 = nullptr;

    std::array<TSpeedButton*, 10> Digits{}; // Nbt_0 .. Nbt_9, by digit
    TSpeedButton* Nbt_LastX = nullptr;
    TSpeedButton* Nbt_Mode = nullptr;
    TSpeedButton* Nbt_Div = nullptr;
    TSpeedButton* Nbt_1X = nullptr;
    TSpeedButton* Nbt_Fact = nullptr;
    TSpeedButton* Nbt_Pi = nullptr;
    TSpeedButton* Nbt_MR = nullptr;
    TSpeedButton* Nbt_Mult = nullptr;
    TSpeedButton* Nbt_X2 = nullptr;
    TSpeedButton* Nbt_X3 = nullptr;
    TSpeedButton* Nbt_YPX = nullptr;
    TSpeedButton* Nbt_Mplus = nullptr;
    TSpeedButton* Nbt_Moins = nullptr;
    TSpeedButton* Nbt_Sqrt = nullptr;
    TSpeedButton* Nbt_Rnd = nullptr;
    TSpeedButton* Nbt_Moy = nullptr;
    TSpeedButton* Nbt_MMoins = nullptr;
    TSpeedButton* Nbt_Point = nullptr;
    TSpeedButton* Nbt_Pm = nullptr;
    TSpeedButton* Nbt_Plus = nullptr;
    TSpeedButton* Nbt_DivE = nullptr;
    TSpeedButton* Nbt_Int = nullptr;
    TSpeedButton* Nbt_Clx = nullptr;
    TSpeedButton* Nbt_MC = nullptr;
    TSpeedButton* Nbt_Enter = nullptr;
    TSpeedButton* Nbt_BS = nullptr;
    TSpeedButton* Nbt_Per = nullptr;
    TSpeedButton* Nbt_MOD = nullptr;
    TSpeedButton* Nbt_Frc = nullptr;
    TSpeedButton* Nbt_ClearAll = nullptr;
    TSpeedButton* Nbt_ShowStack = nullptr;
    TSpeedButton* Nbt_Xy = nullptr;
    TSpeedButton* Nbt_RotH = nullptr;
    TSpeedButton* Nbt_RotB = nullptr;
    TSpeedButton* Nbt_Clip = nullptr;
    TSpeedButton* Nbt_Minimize = nullptr;
    TSpeedButton* Nbt_Exit = nullptr;
    TSpeedButton* Nbt_Menu = nullptr;
};

// Client sizes of the window: fixed height; width without the stack panel, with it, and after
// leaving RPN mode with the stack panel shown.
inline constexpr int CalcClientHeight = 286;
inline constexpr int CalcNarrowWidth = 416;
inline constexpr int CalcWideWidth = 602;
inline constexpr int CalcClassicFromStackWidth = 420;
// The window's own colour, also the key colour of the transparent mode.
inline constexpr unsigned CalcWindowColor = 0x80FFFF;

// Builds every control on `form` in the RPN layout, stack panel hidden.
CalcLayout BuildCalcLayout(QWidget* form);

// Every keypad button, in the keypad table's order.
std::vector<TSpeedButton*> KeypadButtons(const CalcLayout& layout);
