#pragma once
// Sums of 32-bit log values are taken in 64 bits; one that does not fit back stays
// at the nearest 32-bit value instead of wrapping into a wrong sign.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace aerotally {

[[nodiscard]] constexpr std::int32_t SaturatedInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace aerotally
