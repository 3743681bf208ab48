/*
 * Turns one key word into calculator actions and gathers the faults its presses return.
 */
#include "keys/KeyPress.h"

namespace pivella {

std::vector<Fault> PressWord(Calculator& calc, const KeyWord& word) {
    std::vector<Fault> faults;
    const auto press = [&](Key key) {
        if (const Fault fault = calc.Press(key); fault != Fault::None) faults.push_back(fault);
    };
    switch (word.meaning) {
    case WordMeaning::PressKeys:
        for (const Key key : word.keys)
            press(key);
        break;
    case WordMeaning::EqualsSign:
        // In RPN mode "=" presses nothing, so it returns no fault.
        if (calc.IsClassic()) press(Key::Enter);
        break;
    case WordMeaning::Undo:
        // Undo and redo report no fault.
        calc.Undo();
        break;
    case WordMeaning::Redo:
        calc.Redo();
        break;
    }
    return faults;
}

} // namespace pivella
