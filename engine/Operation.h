#pragma once
// The nine two-operand operations, the same in both modes: RPN mode applies one at once to Y
// and X, classic mode keeps one pending until "=" (or the next operator) completes it.
#include "engine/Mode.h"

#include <cstdint>

namespace pivella {

// The operations; None means that no classic operator is pending. The numbers are the ones
// the window declares for its pending operator.
enum class Operation : std::int32_t {
    None = 0,
    Plus = 1,
    Minus = 2,
    Multiply = 3,
    Divide = 4,
    Percent = 5,
    Power = 7,
    Mean = 8,
    DivE = 9,
    Mod = 10,
};

// y `operation` x, evaluated in the extended real and stored as a double. The modes read y
// differently (RPN mode as a double, classic mode as an extended real) and differ in one
// operation only: y^x's step-by-step loop stores every product as a double in RPN mode and
// keeps the products extended in classic mode. A result beyond the double range, an invalid
// operation or a division by zero throws its ArithmeticFault (engine/Arithmetic.h).
double OperationResult(Operation operation, long double y, double x, Mode mode);

} // namespace pivella
