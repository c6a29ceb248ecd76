// Sums that stop at the ends of their type instead of overflowing: a balance or a
// score that has reached the top stays there rather than turning negative.
#pragma once

#include <limits>
#include <type_traits>

namespace VELKT {

template <typename T>
T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T> && std::is_signed_v<T>);
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace VELKT
