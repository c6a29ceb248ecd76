// Signed sums that wrap around like the unsigned ones instead of being undefined:
// counters read from a file may already sit at the top of their range.
#pragma once

#include <type_traits>

namespace VELKT {

template <typename T>
T WrappingAdd(T a, T b) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}

}  // namespace VELKT
