// Writes power_cases.txt: y^x with the exponent 2147483647 computed by the plain step-by-step
// loop, every step done (several seconds a case). Not part of the test run; run it again only
// to extend the list of bases:
//   cmake --build build --target power_case_recorder
//   build/bin/power_case_recorder > tests/engine/power_cases.txt
#include "engine/Arithmetic.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::int32_t kExponent = 2147483647;

// Bases written as the keypad would type them: RPN reads them as doubles, classic mode as
// extended reals.
const char* const kRpnBases[] = {
    "1.0000000001",       "0.9999999999",       "1.000000000001",  "0.999999999999",
    "-1.0000000001",      "-0.9999999999",      "1.0000000000001", "-1.000000000001",
    "1.0000000000000002", "0.9999999999999999", "1.00000001",      "0.999999",
    "-1.00000001",        "-0.999999",
};
const char* const kClassicBases[] = {
    "1.000000000001",   "0.999999999999",   "-1.000000000001",  "1.0000000000001",
    "-0.9999999999999", "1.00000000000001", "0.99999999999999", "1.0000000001",
    "0.9999999999",     "1.00000001",       "-0.999999",
};

template <class F> void Record(const char* mode, const char* base, F power) {
    std::printf("%-7s | %-20s | ", mode, base);
    try {
        power();
    } catch (const pivella::ArithmeticFault& fault) {
        std::printf("%s\n", fault.fault == pivella::Fault::Overflow ? "overflow" : "invalid");
    }
    std::fflush(stdout);
}

} // namespace

int main() {
    std::printf("# y^x with the exponent %d, from the plain loop with every step done.\n"
                "# Recorded by tests/engine/PowerCaseRecorder.cpp (run it with\n"
                "#   cmake --build build --target power_case_recorder\n"
                "#   build/bin/power_case_recorder > tests/engine/power_cases.txt\n"
                "# about 10 s a case). Each line: mode | base as typed | result in hexadecimal\n"
                "# (RPN: the double; classic: the extended real) or the fault.\n",
                kExponent);
    for (const char* base : kRpnBases)
        Record("rpn", base, [&] {
            std::printf("%a\n",
                        pivella::PowerRoundedStepsPlain(std::strtod(base, nullptr), kExponent));
        });
    for (const char* base : kClassicBases)
        Record("classic", base, [&] {
            std::printf("%La\n",
                        pivella::PowerExtendedStepsPlain(std::strtold(base, nullptr), kExponent));
        });
    return 0;
}
