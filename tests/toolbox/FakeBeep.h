// A warning-beep switch in memory (the bell's volume in percent, 0 when off), counting the
// writes it receives.
#pragma once

#include "toolbox/WarningBeep.h"

#include <memory>

struct FakeBeep {
    struct State {
        std::optional<int> percent;
        int writes = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    explicit FakeBeep(std::optional<int> percent) { state->percent = percent; }
    BeepSwitch Switch() const {
        auto s = state;
        return {[s] { return s->percent; },
                [s](int value) {
                    s->percent = value;
                    ++s->writes;
                }};
    }
};
