#include "ui/keypad/KeypadKeys.h"

#include "ui/glyphs/GlyphList.h"

namespace {

using pivella::Key;
using W = WindowCommand;
namespace Vk = VirtualKey;

constexpr KeyFont Arial11{"Arial", 11, false};
constexpr KeyFont Arial12{"Arial", 12, false};
constexpr KeyFont Arial13{"Arial", 13, false};
constexpr KeyFont Arial13Bold{"Arial", 13, true};
constexpr KeyFont Verdana11{"Verdana", 11, false};
constexpr KeyFont Verdana13{"Verdana", 13, false};
constexpr KeyFont Verdana12Bold{"Verdana", 12, true};
constexpr KeyFont Verdana13Bold{"Verdana", 13, true};
constexpr KeyFont Verdana16Bold{"Verdana", 16, true};

#define DIGIT(d) "Nbt_" #d, nullptr, Press(pivella::DigitKey(d))

// clang-format off
const KeypadKey Table[] = {
    // Each row: object name and named member of WindowControls (if any), action, place in RPN
    // mode, caption or picture, hint, accessible name, font, whether the hint shows as a
    // tooltip, mode layouts, keyboard bindings. Every character bound here is typed on the
    // French, Belgian, Swiss French, German, US and US-international layouts alike (the
    // circumflex as a dead key on all but US); letters act in either case, so Caps Lock changes
    // nothing. No binding is a new Ctrl letter: those are shared with keypad and function keys.
    {"Nbt_LastX", &WindowControls::lastXButton, Press(Key::LastX), {311, 57, 47, 30}, "Last X", NoGlyph, "Rappel de la valeur affichée dans X avant la dernière foction de calcul exécutée", "Last X", Arial11, true, RpnOnly, Typed("l")},
    {"Nbt_Mode", &WindowControls::modeButton, Command(W::SwitchMode), {361, 57, 47, 30}, "Mode", NoGlyph, "", "Mode", Arial11, true, AnyMode, KeyCode(Vk::F5, Held::NoCtrl)},
    {DIGIT(7), {7, 89, 47, 30}, "7", NoGlyph, "", "7", Verdana16Bold, false, AnyMode, Typed("7")},
    {DIGIT(8), {57, 89, 47, 30}, "8", NoGlyph, "", "8", Verdana16Bold, false, AnyMode, Typed("8")},
    {DIGIT(9), {107, 89, 47, 30}, "9", NoGlyph, "", "9", Verdana16Bold, false, AnyMode, Typed("9")},
    {"Nbt_Div", nullptr, Press(Key::Divide), {161, 89, 47, 30}, "/", NoGlyph, "Division Y / X", "Division", Verdana13Bold, false, AnyMode, Typed("/")},
    {"Nbt_1X", nullptr, Press(Key::Inverse), {211, 89, 47, 30}, "1/x", NoGlyph, "Inverse de X", "Inverse", Verdana13Bold, true, AnyMode, Typed("r")},
    {"Nbt_Fact", nullptr, Press(Key::Factorial), {261, 89, 47, 30}, "x!", NoGlyph, "Factorielle de X", "Factorielle", Verdana13Bold, true, AnyMode, Typed("!")},
    {"Nbt_Pi", &WindowControls::piButton, Press(Key::Pi), {311, 89, 47, 30}, "Pi", NoGlyph, "", "Pi", Verdana13Bold, true, AnyMode, Typed("p")},
    {"Nbt_MR", nullptr, Press(Key::MemoryRecall), {361, 89, 47, 30}, "MR", NoGlyph, "Affecter la valeur contenue da la mémoire à X", "Rappel mémoire", Verdana13Bold, true, AnyMode, Typed("m")},
    {DIGIT(4), {7, 121, 47, 30}, "4", NoGlyph, "", "4", Verdana16Bold, false, AnyMode, Typed("4")},
    {DIGIT(5), {57, 121, 47, 30}, "5", NoGlyph, "", "5", Verdana16Bold, false, AnyMode, Typed("5")},
    {DIGIT(6), {107, 121, 47, 30}, "6", NoGlyph, "", "6", Verdana16Bold, false, AnyMode, Typed("6")},
    {"Nbt_Mult", nullptr, Press(Key::Multiply), {161, 121, 47, 30}, "", GlyphMultiply, "Multiplication Y x X", "Multiplication", Verdana13Bold, false, AnyMode, Typed("*")},
    {"Nbt_X2", nullptr, Press(Key::Square), {211, 121, 47, 30}, "x^2", NoGlyph, "Carré de X", "Carré", Verdana13Bold, true, AnyMode, Typed("q")},
    {"Nbt_X3", nullptr, Press(Key::Cube), {261, 121, 47, 30}, "x^3", NoGlyph, "X Puissance 3", "Cube", Verdana13Bold, true, AnyMode, Typed("#")},
    // "^" on US layouts; elsewhere the circumflex is a dead key, which arrives as a key.
    {"Nbt_YPX", nullptr, Press(Key::Power), {311, 121, 47, 30}, "y^x", NoGlyph, "Y Puissance X", "Puissance", Verdana13Bold, true, AnyMode, Typed("^") | KeyCode(Vk::DeadCircumflex, Held::NoCtrl)},
    {"Nbt_Mplus", nullptr, Press(Key::MemoryAdd), {361, 121, 47, 30}, "M+", NoGlyph, "Ajouter X à la valeur contenue dans la mémoire", "Mémoire plus", Verdana13Bold, true, AnyMode, Typed("a")},
    {DIGIT(1), {7, 153, 47, 30}, "1", NoGlyph, "", "1", Verdana16Bold, false, AnyMode, Typed("1")},
    {DIGIT(2), {57, 153, 47, 30}, "2", NoGlyph, "", "2", Verdana16Bold, false, AnyMode, Typed("2")},
    {DIGIT(3), {107, 153, 47, 30}, "3", NoGlyph, "", "3", Verdana16Bold, false, AnyMode, Typed("3")},
    {"Nbt_Moins", nullptr, Press(Key::Minus), {161, 153, 47, 30}, "", GlyphMinus, "Soustraction Y - X", "Soustraction", Verdana13Bold, false, AnyMode, Typed("-")},
    {"Nbt_Sqrt", nullptr, Press(Key::SquareRoot), {211, 153, 47, 30}, "", GlyphSquareRoot, "Extraire la racine carrée de X", "Racine carrée", Verdana13Bold, true, AnyMode, Typed("@")},
    {"Nbt_Rnd", nullptr, Press(Key::RoundMoney), {261, 153, 47, 30}, "Rnd", NoGlyph, "Arrondi monétaire ( 2 chiffres après la virgule )", "Arrondi monétaire", Verdana13Bold, true, AnyMode, Typed("n")},
    {"Nbt_Moy", nullptr, Press(Key::Mean), {311, 153, 47, 30}, "Moy", NoGlyph, "Moyenne de Y et X", "Moyenne", Verdana13Bold, true, AnyMode, Typed("y")},
    {"Nbt_MMoins", nullptr, Press(Key::MemorySubtract), {361, 153, 47, 30}, "M-", NoGlyph, "Retirer X de la valeur contenue dans la mémoire", "Mémoire moins", Verdana13Bold, true, AnyMode, Typed("s")},
    {DIGIT(0), {7, 185, 47, 30}, "0", NoGlyph, "", "0", Verdana16Bold, false, AnyMode, Typed("0")},
    {"Nbt_Point", nullptr, Press(Key::Point), {57, 185, 47, 30}, ".", NoGlyph, "", "Point", Verdana16Bold, false, AnyMode, Typed(".,")},
    // F9; Ctrl+F9 stays the exchange (Ctrl+X by the low byte of F9's code).
    {"Nbt_Pm", nullptr, Press(Key::ChangeSign), {107, 185, 47, 30}, "+/-", NoGlyph, "Inverse le signe de la valeur affichée dans X", "Changer le signe", Verdana13Bold, false, AnyMode, KeyCode(Vk::F9, Held::NoCtrl)},
    {"Nbt_Plus", nullptr, Press(Key::Plus), {161, 185, 47, 30}, "", GlyphPlus, "Addition Y + X", "Addition", Verdana13Bold, false, AnyMode, Typed("+")},
    {"Nbt_DivE", nullptr, Press(Key::DivE), {211, 185, 47, 30}, "DIV", NoGlyph, "Division entière  Y DIV  X", "Division entière", Verdana12Bold, true, AnyMode, Typed("d")},
    {"Nbt_Int", nullptr, Press(Key::IntPart), {261, 185, 47, 30}, "Int", NoGlyph, "Effacer les décimales", "Partie entière", Verdana13Bold, true, AnyMode, Typed("i")},
    {"Nbt_Clx", nullptr, Press(Key::ClearX), {311, 185, 47, 30}, "Clx", NoGlyph, "Effacer le contenu de X ( Suppr )", "Effacer X", Verdana13Bold, true, AnyMode, KeyCode(Vk::Delete, Held::NoCtrl)},
    {"Nbt_MC", nullptr, Press(Key::MemoryClear), {361, 185, 47, 30}, "MC", NoGlyph, "Remettre la mémoire à \"0\"", "Effacer la mémoire", Verdana13Bold, true, AnyMode, Typed("k")},
    // "=" is an unshifted key on the French keyboard: Enter in classic mode, where Enter is "=".
    {"Nbt_Enter", &WindowControls::enterButton, Press(Key::Enter), {7, 217, 97, 62}, "Entrée", NoGlyph, "", "Entrée", Arial13Bold, true, PlacedBySwitch, KeyCode(Vk::Return) | TypedInClassic("=")},
    {"Nbt_BS", nullptr, Press(Key::Backspace), {107, 217, 47, 30}, "", GlyphBackspace, "Effacement arrière", "Effacement arrière", Arial13Bold, true, AnyMode, KeyCode(Vk::Back)},
    {"Nbt_Per", nullptr, Press(Key::Percent), {161, 217, 47, 30}, "%", NoGlyph, "X pourcent de Y", "Pourcentage", Verdana12Bold, true, AnyMode, Typed("%")},
    {"Nbt_MOD", nullptr, Press(Key::Mod), {211, 217, 47, 30}, "MOD", NoGlyph, "Y Modulo X  ( Reste de la division entière Y DIV X )", "Modulo", Verdana13Bold, true, AnyMode, Typed("o")},
    {"Nbt_Frc", nullptr, Press(Key::FracPart), {261, 217, 47, 30}, "Frc", NoGlyph, "Effacer la partie entière", "Partie décimale", Verdana13Bold, true, AnyMode, Typed("f")},
    {"Nbt_ClearAll", &WindowControls::clearAllButton, Press(Key::ClearAll), {311, 217, 47, 30}, "", GlyphClearAll, "Reinitialiser la calculette ( CTRL + Suppr ) Vide base de registres et la pile opérationnelle", "Réinitialiser", Arial13Bold, true, ClassicWidth(97), KeyCode(Vk::Delete, Held::Ctrl)},
    {"Nbt_ShowStack", nullptr, Command(W::ShowStack), {361, 217, 47, 30}, "", GlyphShowStack, "Afficher / Masquer la base de registres ( F3 )", "Afficher / Masquer la pile", Verdana13, true, RpnOnly, KeyCode(Vk::F3)},
    {"Nbt_Xy", nullptr, Press(Key::Exchange), {107, 249, 47, 30}, "x~y", NoGlyph, "Echanger les contenus de X et Y", "Échanger X et Y", Verdana13Bold, false, RpnOnly, CtrlLetter('X')},
    {"Nbt_RotH", nullptr, Press(Key::RollUp), {161, 249, 47, 30}, "", GlyphRollUp, "Rotation de la pile opérationnelle vers le haut ( Flèche Haut )", "Rotation vers le haut", Verdana12Bold, true, RpnOnly, KeyCode(Vk::Up)},
    {"Nbt_RotB", nullptr, Press(Key::RollDown), {211, 249, 47, 30}, "", GlyphRollDown, "Rotation de la pile opérationnelle vers le bas  ( Flèche Bas )", "Rotation vers le bas", Verdana12Bold, true, RpnOnly, KeyCode(Vk::Down)},
    // Ctrl+C copies X whether or not the window is ready; the button only once it is (the
    // window's command table tells).
    {"Nbt_Clip", nullptr, Command(W::CopyX), {261, 249, 47, 30}, "", GlyphClipboard, "Copie le nombre affiché dans le presse-papiers ( CTRL + C ).", "Copier X", Arial13, true, AnyMode, CtrlLetter('C')},
    {"Nbt_Minimize", nullptr, Command(W::Minimize), {311, 249, 47, 30}, "", GlyphMinimize, "Réduire la calculatrice ( ESC )", "Réduire", Arial12, true, AnyMode, KeyCode(Vk::Escape)},
    // The window manager's close key closes the window as the button does.
    {"Nbt_Exit", nullptr, Command(W::Exit), {361, 249, 47, 30}, "", GlyphDoor, "Quitter la calculatrice", "Quitter", Arial12, true, AnyMode, ByTheDesktop("Alt+F4")},
    // Shift+F10 is the desktop's keyboard chord for a context menu: the menu opens at this
    // button, its first item selected.
    {"Nbt_Menu", nullptr, Command(W::Menu), {379, 8, 29, 45}, "", GlyphTools, "Fonctions d'aide et de configuration de la calculatice ( clic droit )", "Menu", Verdana11, true, AnyMode, KeyCode(Vk::F10, Held::ShiftOnly) | KeysDo(W::MenuFromKeyboard)},
};
// clang-format on

#undef DIGIT

} // namespace

std::span<const KeypadKey> KeypadKeys() {
    return Table;
}

FlatButton* ButtonOf(const WindowControls& layout, const KeypadKey& key) {
    const auto row = static_cast<std::size_t>(&key - std::data(Table));
    return row < layout.keypadButtons.size() ? layout.keypadButtons[row] : nullptr;
}

FlatButton* ButtonFor(const WindowControls& layout, const KeyAction& action) {
    for (const KeypadKey& key : KeypadKeys())
        if (key.action == action) return ButtonOf(layout, key);
    return nullptr;
}
