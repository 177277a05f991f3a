#pragma once

#include <optional>

#include "board.hpp"

namespace vialto::levels {

struct Difficulty {
    /// The shortest solution that the search or a simulated player found.
    int moves = 0;
    /// The share of plausible games that ran into a dead end.
    double deadEnds = 0;

    /// One figure for both. A board on which every attempt gets stuck counts as twice as long.
    double Score() const { return moves * (1 + deadEnds); }
};

/// Nothing if the board can't be solved, or if the hint's search would be slow on it.
std::optional<Difficulty> Measure(const Board& board, Dice& dice);

}  // namespace vialto::levels
