#pragma once
// A power in quadruple precision, for the exponents the step-by-step loop does not take.

namespace pivella {

// y^x for y > 0, computed in quadruple precision (113-bit significand) and rounded once to the
// extended real, to nearest with ties to even: an infinity beyond the extended range, zero or
// a subnormal below it.
long double QuadPower(long double y, long double x);

} // namespace pivella
