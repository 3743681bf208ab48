#pragma once
// Arithmetic faults of the calculator. An operation that meets one stops where it is:
// what it had already changed stays changed, the rest (including the display refresh)
// does not happen, and the window shows the fault's text in its error box. A fault returned
// is never dropped unread: the compiler refuses a call that ignores it.

namespace pivella {

enum class [[nodiscard]] Fault{
    None,
    Overflow,         // a result beyond the range of a double (or of the extended real)
    InvalidOperation, // square root of a negative number, a value outside the 64-bit integers
};

// The error box's message for a fault, full stop included; empty for Fault::None.
const char* FaultText(Fault fault);

} // namespace pivella
