// A warning-beep switch in memory, counting the writes it receives.
#pragma once

#include "toolbox/WarningBeep.h"

#include <memory>

struct FakeBeep {
    struct State {
        std::optional<bool> on;
        int writes = 0;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    explicit FakeBeep(std::optional<bool> on) { state->on = on; }
    TBeepSwitch Switch() const {
        auto s = state;
        return {[s] { return s->on; },
                [s](bool value) {
                    s->on = value;
                    ++s->writes;
                }};
    }
};
