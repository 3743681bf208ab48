// libquadmath's powq. Its header belongs to GCC; another compiler gets the declaration here.
#include "engine/QuadPower.h"

#if __has_include(<quadmath.h>)
#include <quadmath.h>
#else
extern "C" __float128 powq(__float128, __float128) noexcept;
#endif

namespace pivella {

long double QuadPower(long double y, long double x) {
    const __float128 r = powq(static_cast<__float128>(y), static_cast<__float128>(x));
    return static_cast<long double>(r); // rounded to nearest, ties to even
}

} // namespace pivella
