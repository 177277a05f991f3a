#pragma once

#include <algorithm>
#include <concepts>
#include <limits>

namespace vialto {

/// `a + b`, held at the limits of `T` instead of overflowing: for counts and sums of numbers read from storage, which
/// may be at their limits already.
template <class T>
constexpr T SaturatingAdd(T a, T b) {
    if constexpr (std::integral<T>) {
        T sum{};
        if (__builtin_add_overflow(a, b, &sum))
            return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        return sum;
    } else {
        return std::clamp(a + b, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    }
}

}  // namespace vialto
