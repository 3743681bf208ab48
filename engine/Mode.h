#pragma once
// The calculator's two modes.
#include <cstdint>

namespace pivella {

// Classic: operators wait for "=", the RPN-only keys are hidden. The numbers are the ones the
// window declares for the mode.
enum class Mode : std::int32_t { Rpn = 0, Classic = 1 };

} // namespace pivella
