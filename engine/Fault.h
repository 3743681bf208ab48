#pragma once
// Arithmetic faults of the calculator. A key that meets one changes nothing at all: the
// calculator stays exactly as it was before the key, and the window shows the fault's text in
// its error box. A fault returned is never dropped unread: the compiler refuses a call that
// ignores it.

namespace pivella {

enum class [[nodiscard]] Fault{
    None,
    Overflow,         // a result beyond the range of a double (or of the extended real)
    InvalidOperation, // square root of a negative number, a value outside the 64-bit integers,
                      // a negative number to a power that is not whole, x! of a negative or
                      // fractional X
    DivisionByZero,   // y ÷ 0, 1/x of 0, MOD and DIV by a divisor whose whole part is 0,
                      // 0 to a negative power
};

// The error box's message for a fault, full stop included; empty for Fault::None.
const char* FaultText(Fault fault);

} // namespace pivella
