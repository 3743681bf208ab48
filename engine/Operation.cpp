/*
 * Evaluates y `operation` x for both modes: x is widened to the extended real, y arrives extended,
 * and the sums, differences, products, quotients, percentages, means and powers pass through
 * StoreDouble.
 */
#include "engine/Operation.h"

#include "engine/Arithmetic.h"

namespace pivella {

double OperationResult(Operation operation, long double y, double x, Mode mode) {
    // Widening a double to the extended real is exact, so each operation starts from x's own
    // value.
    const long double lx = x;
    switch (operation) {
    case Operation::Plus:
        return StoreDouble(y + lx);
    case Operation::Minus:
        return StoreDouble(y - lx);
    case Operation::Multiply:
        return StoreDouble(y * lx);
    case Operation::Divide:
        if (x == 0) throw ArithmeticFault{Fault::DivisionByZero};
        return StoreDouble(y / lx);
    case Operation::Percent:
        // x percent of y: y = 200 and x = 15 give 30.
        return StoreDouble(y * lx / 100);
    case Operation::Mod:
        return IntegerRemainder(y, lx);
    case Operation::DivE:
        return IntegerQuotient(y, lx);
    case Operation::Power:
        // In RPN mode y holds a double, which it gives back exactly.
        return StoreDouble(mode == Mode::Rpn ? PowerRpn(static_cast<double>(y), x)
                                             : PowerClassic(y, x));
    case Operation::Mean:
        return StoreDouble((y + lx) / 2);
    case Operation::None:
        break;
    }
    // Reached for None, and for any value outside the enum's list.
    return 0;
}

} // namespace pivella
