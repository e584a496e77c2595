/*
 * Computes number * numerator / denominator through a 64-bit product, rounding halves away from
 * zero. It returns -1 for a zero denominator or an overflow, though -1 can also be a real result.
 */
#include "platform/core/MulDiv.h"

#include <cstdlib>
#include <limits>

namespace platform {

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const int64_t product = int64_t(number) * int64_t(numerator);
    const bool negative = (product < 0) != (denominator < 0);
    const uint64_t p = uint64_t(product < 0 ? -product : product);
    const uint64_t d = uint64_t(denominator < 0 ? -int64_t(denominator) : int64_t(denominator));
    // Rounds on magnitudes: 5 / 2 gives (5 + 1) / 2 = 3, and -5 / 2 gives -3.
    const uint64_t q = (p + d / 2) / d;
    const int64_t result = negative ? -int64_t(q) : int64_t(q);
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
        return -1;
    return int32_t(result);
}

}  // namespace platform
