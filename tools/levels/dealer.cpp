#include "dealer.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace vialto::levels {
namespace {

constexpr int kFewestColours = 3;
constexpr int kEmptyTubes = 2;
constexpr size_t kStockSize = 40;
/// So many of the oldest boards make way whenever one is chosen, or the stock would fill with those nobody wants.
constexpr int kTurnover = 2;
/// In points of score: two levels in a row should not look alike.
constexpr double kSameSizePenalty = 1.5;

/// The most distinct colours come first, so that small boards are the easiest to read.
constexpr std::string_view kPalette = "abcdefghijkl";

bool HasFinishedTube(const Board& board) {
    return std::ranges::any_of(board.tubes, [](const std::string& tube) {
        return !tube.empty() && tube.find_first_not_of(tube.front()) == std::string::npos;
    });
}

}  // namespace

int Level::Colours() const {
    size_t balls = 0;
    for (const std::string& tube : board.tubes) balls += tube.size();
    return static_cast<int>(balls) / board.height;
}

Level Dealer::Choose(const Wish& wish) {
    std::vector<Level>* bestStock = nullptr;
    size_t bestIndex = 0;
    double bestMiss = std::numeric_limits<double>::max();
    for (int colours = kFewestColours; colours <= wish.mostColours; ++colours) {
        std::vector<Level>& stock = StockOf({wish.height, colours, wish.hidden});
        for (size_t index = 0; index < stock.size(); ++index) {
            const Difficulty& difficulty = stock[index].difficulty;
            const double miss =
                std::abs(difficulty.Score() - wish.score) + (colours == _lastColours ? kSameSizePenalty : 0);
            if (difficulty.deadEnds > wish.mostDeadEnds || miss >= bestMiss) continue;
            bestStock = &stock;
            bestIndex = index;
            bestMiss = miss;
        }
    }
    if (!bestStock) throw std::runtime_error("No board fits the wish.");

    Level level = std::move((*bestStock)[bestIndex]);
    bestStock->erase(bestStock->begin() + static_cast<ptrdiff_t>(bestIndex));
    bestStock->erase(bestStock->begin(), bestStock->begin() + std::min<ptrdiff_t>(kTurnover, std::ssize(*bestStock)));
    _lastColours = level.Colours();
    _signatures.insert(Signature(level.board.tubes));
    // The same board may lie in stock once more, hidden or open.
    for (auto& [kind, stock] : _stock) {
        if (std::get<0>(kind) != wish.height || std::get<1>(kind) != _lastColours) continue;
        std::erase_if(stock, [&](const Level& other) { return _signatures.contains(Signature(other.board.tubes)); });
    }
    return level;
}

Level Dealer::Adopt(Board board) {
    _signatures.insert(Signature(board.tubes));
    const Difficulty difficulty = Measure(board, _dice).value();
    return {std::move(board), difficulty};
}

std::vector<Level>& Dealer::StockOf(const Kind& kind) {
    // Bounded, because the smallest kinds have only so many boards.
    constexpr int kMostDeals = 2000;
    std::vector<Level>& stock = _stock[kind];
    for (int deal = 0; deal < kMostDeals && stock.size() < kStockSize; ++deal) {
        Board board = Deal(kind);
        if (HasFinishedTube(board) || _signatures.contains(Signature(board.tubes))) continue;
        if (const auto difficulty = Measure(board, _dice)) stock.push_back({std::move(board), *difficulty});
    }
    return stock;
}

Board Dealer::Deal(const Kind& kind) {
    const auto [height, colours, hidden] = kind;
    // Two spare colours to draw from give boards of one size different looks.
    std::string palette(kPalette.substr(0, colours + 2));
    _dice.Shuffle(palette);
    std::string balls;
    for (int colour = 0; colour < colours; ++colour) balls.append(height, palette[colour]);
    _dice.Shuffle(balls);

    Board board{.height = height, .hidden = hidden};
    for (size_t start = 0; start < balls.size(); start += height) board.tubes.push_back(balls.substr(start, height));
    board.tubes.resize(colours + kEmptyTubes);
    return board;
}

}  // namespace vialto::levels
