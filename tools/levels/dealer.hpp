#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board.hpp"
#include "difficulty.hpp"

namespace vialto::levels {

/// What the curve asks of one level.
struct Wish {
    double score = 0;
    bool hidden = false;
    int height = 4;
    int mostColours = 12;
    /// Boards on which plausible play gets stuck more often than this are passed over.
    double mostDeadEnds = 0.9;
};

struct Level {
    Board board;
    Difficulty difficulty;

    int Colours() const;
};

/// Deals random boards, measures them, and hands out the one nearest each wish. It never hands out a board twice.
class Dealer {
public:
    explicit Dealer(uint64_t seed) : _dice(seed) {}

    Level Choose(const Wish& wish);

    /// Measures a board made by hand, and keeps its like from being dealt.
    Level Adopt(Board board);

private:
    /// Height, colours and hiddenness.
    using Kind = std::tuple<int, int, bool>;

    /// The measured boards of one kind that wait to be chosen, topped up.
    std::vector<Level>& StockOf(const Kind& kind);
    Board Deal(const Kind& kind);

    Dice _dice;
    std::map<Kind, std::vector<Level>> _stock;
    std::set<std::string> _signatures;
    int _lastColours = 0;
};

}  // namespace vialto::levels
