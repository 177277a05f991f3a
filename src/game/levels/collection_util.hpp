#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vialto::game {

/// Knuth's subtractive generator. The colours of every endless level follow from its exact sequence, so it must give
/// the same numbers on every device and in every version.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(std::int32_t seed);

    /// From 0 to `bound` - 1.
    int Next(int bound);

private:
    static constexpr int kLength = 55;

    std::int32_t NextRaw();

    std::array<std::int32_t, kLength + 1> _table{};  // Counted from 1.
    int _next = 0;
    int _lagged = 21;
};

namespace CollectionUtil {

/// The same seed and length always give the same order.
template <typename T>
void Shuffle(std::vector<T>& list, std::int32_t seed) {
    SubtractiveRandom random(seed);
    for (int count = static_cast<int>(list.size()); count > 1; --count) {
        std::swap(list[count - 1], list[random.Next(count)]);
    }
}

}  // namespace CollectionUtil
}  // namespace vialto::game
