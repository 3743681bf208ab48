#pragma once
// Runs an operation's body; an arithmetic fault stops it where it occurred and is returned.
#include "engine/Arithmetic.h"
#include "engine/Calculator.h"

namespace pivella {

template <class Body> Fault Calculator::Guard(Body body) {
    try {
        body();
    } catch (const ArithmeticFault& fault) {
        return fault.fault;
    }
    return Fault::None;
}

} // namespace pivella
