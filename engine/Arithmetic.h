#pragma once
// The numeric environment of the operations: expressions are evaluated in the 80-bit extended
// real and rounded to double when stored. Storing a value beyond the double range, or
// converting one outside the 64-bit integers, throws an ArithmeticFault that the operation's
// guard turns into its Fault; nothing is trapped by the processor.
#include "engine/Fault.h"

#include <cstdint>

namespace pivella {

struct ArithmeticFault {
    Fault fault;
};

// v rounded to double; overflow when the result is beyond the double range.
double StoreDouble(long double v);

// v checked against the extended range.
long double CheckExtended(long double v);

// v truncated toward zero to a signed 64-bit integer; invalid operation outside its range.
std::int64_t Trunc64(long double v);

// y^x as the y^x key computes it; RPN mode gives a double's y and each product of the loop is
// stored as a double, classic mode keeps the products extended. The result is to be stored
// as the mode stores results (StoreDouble), which reports an overflow of the double range.
// - x whole from 1 to 2^31 - 1: the step-by-step loop below, bit for bit.
// - x = 0: 1, whatever y (0^0 included).
// - y = 0: 0 for x > 0, a division by zero for x < 0.
// - Any other x: |y|^x in quadruple precision, rounded once to the extended real; a negative
//   y needs a whole x, whose parity gives the sign (otherwise an invalid operation). Beyond
//   the extended range it is an overflow; below it the result underflows to zero as the loop
//   does.
long double PowerRpn(double y, double x);
long double PowerClassic(long double y, double x);

// y^n by repeated multiplication from 1: in RPN mode every product is stored as a double,
// in classic mode the product stays extended; n <= 0 gives 1. These give the bits and the
// faults of the step-by-step loop below, without running every step: they stop once the
// result repeats or reaches zero, and they take whole runs of steps at once while each step
// adds the same number of units in the last place (see Arithmetic.cpp).
double PowerRoundedSteps(double y, std::int32_t n);
long double PowerExtendedSteps(long double y, std::int32_t n);

// The step-by-step loops themselves, every step done: the reference for the two above.
double PowerRoundedStepsPlain(double y, std::int32_t n);
long double PowerExtendedStepsPlain(long double y, std::int32_t n);

// The integer quotient and remainder of trunc(y) by trunc(x), as doubles; a division by zero
// when trunc(x) is 0, whatever y (trunc(y) is not taken then).
double IntegerQuotient(long double y, long double x);
double IntegerRemainder(long double y, long double x);

// n! for a whole x from 0 to 170, computed exactly and rounded once to the nearest double; an
// overflow for a whole x from 171 on, an invalid operation for a negative or fractional x.
double FactorialOf(double x);

} // namespace pivella
