#include "fixed4.h"

#include <cfenv>
#include <cmath>
#include <limits>

qint64 fixed4::countFromDouble(double value) {
    if (!std::isfinite(value))
        return 0;
    // The product and nearbyint follow the current rounding mode; the model's rule is ties-to-even
    // whatever mode another component left behind.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double scaled = value * 10000.0;
    const double rounded = std::nearbyint(scaled);
    std::fesetround(previous);
    // Out-of-range values saturate instead of overflowing into an unrelated number.
    constexpr double limit = 9.2e18;
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}
