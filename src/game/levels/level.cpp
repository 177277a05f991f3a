/*
 * Counts a tube's coloured balls and tells whether one colour fills it.
 */
#include "game/levels/level.hpp"

#include <algorithm>

namespace vialto::game {

int BottleData::RealLength() const {
    return static_cast<int>(std::ranges::count_if(balls, [](BallData ball) { return ball.color != BallColor::Empty; }));
}

bool BottleData::IsComplete(int maxSize) const {
    // Without the first test an empty tube would pass for `maxSize` 0, since `all_of` holds for an
    // empty list.
    return !IsEmpty() && RealLength() >= maxSize &&
           std::ranges::all_of(balls, [this](BallData ball) { return ball == balls.front(); });
}

}  // namespace vialto::game
