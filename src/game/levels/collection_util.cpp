/*
 * Draws a repeatable sequence of numbers from a seed. The constructor fills and mixes a table of
 * 55 entries; each draw then subtracts two entries 21 places apart and stores the result over the
 * first, so the order of draws is part of the result.
 */
#include "game/levels/collection_util.hpp"

#include <cstdlib>
#include <limits>

namespace vialto::game {
namespace {

constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeedBase = 161803398;

/// Large seeds overflow the table's entries, and the sequence relies on their wrapping around.
std::int32_t WrappingDifference(std::int32_t left, std::int32_t right) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(left) - static_cast<std::uint32_t>(right));
}

std::int32_t LiftNegative(std::int32_t value) {
    return value < 0 ? value + kBig : value;
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The smallest int has no positive counterpart, so `std::abs` can't take it.
    const std::int32_t magnitude = seed == std::numeric_limits<std::int32_t>::min() ? kBig : std::abs(seed);
    std::int32_t previous = kSeedBase - magnitude;
    std::int32_t current = 1;
    _table[kLength] = previous;
    for (int i = 1; i < kLength; ++i) {
        // 21 and 55 share no factor, so the slots 1 to 54 are each filled once, in the order 21,
        // 42, 8 and so on.
        _table[21 * i % kLength] = current;
        previous = std::exchange(current, LiftNegative(WrappingDifference(previous, current)));
    }
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= kLength; ++i) {
            _table[i] = LiftNegative(WrappingDifference(_table[i], _table[1 + (i + 30) % kLength]));
        }
    }
}

int SubtractiveRandom::Next(int bound) {
    return static_cast<int>(NextRaw() * (1.0 / kBig) * bound);
}

std::int32_t SubtractiveRandom::NextRaw() {
    _next = _next % kLength + 1;
    _lagged = _lagged % kLength + 1;
    const std::int32_t difference = WrappingDifference(_table[_next], _table[_lagged]);
    // A raw value of `kBig` would scale to about 1, and `Next` could then return `bound` itself.
    _table[_next] = difference == kBig ? kBig - 1 : LiftNegative(difference);
    return _table[_next];
}

}  // namespace vialto::game
