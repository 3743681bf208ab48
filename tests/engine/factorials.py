#!/usr/bin/env python3
"""The whole factorials 0! to 170! from Python's exact integers, written as C++ initialisers
of ArithmeticTest.cpp's ExactFactorial, one a line:

    factorials.py OUT_FILE

Each line holds n, n! in full, float(n!) (Python rounds an integer to the nearest double, ties
to even) as a hexadecimal literal, and n! rounded half up to 15 significant digits, written as
the calculator writes numbers (E notation from 10^15 on).
"""
import math
import sys


def fifteen_digits(exact: int) -> str:
    digits = str(exact)
    if len(digits) <= 15:
        return digits
    kept = int(digits[:15]) + (1 if digits[15] >= "5" else 0)
    exponent = len(digits) - 1
    kept_digits = str(kept)
    if len(kept_digits) > 15:  # 999...9 rounded up to 1000...0
        kept_digits = kept_digits[:15]
        exponent += 1
    kept_digits = kept_digits.rstrip("0")
    mantissa = kept_digits[0] + ("." + kept_digits[1:] if len(kept_digits) > 1 else "")
    return "%sE%d" % (mantissa, exponent)


def main() -> None:
    with open(sys.argv[1], "w", encoding="ascii") as out:
        for n in range(171):
            exact = math.factorial(n)
            out.write('{%d, "%d", %s, "%s"},\n'
                      % (n, exact, float(exact).hex(), fifteen_digits(exact)))


if __name__ == "__main__":
    main()
