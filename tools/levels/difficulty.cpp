#include "difficulty.hpp"

#include <unordered_set>

#include "game/solver/solver.hpp"

namespace vialto::levels {
namespace {

using game::SolverBottleData;
using game::SolverRun;
using game::SolverState;

constexpr int kGames = 50;
/// Keeps a hint on a fresh board within a few frames.
constexpr size_t kMostSearchedBoards = 6000;

/// Plays as a casual player does: likes moves that tidy up, looks one ball ahead where it can be seen, and never
/// takes a move back.
class Player {
public:
    Player(const Board& board, Dice& dice)
        : _state(SolverState::Of(board.height, board.tubes)), _seesBeneath(!board.hidden), _dice(dice) {}

    /// The number of moves of a won game; nothing for a dead end.
    std::optional<int> Play() {
        std::unordered_set<std::string> seen{_state.CalcHash()};
        int moves = 0;
        for (; _state.CalcComplexity() != 0; ++moves) {
            if (!MakeNewMove(seen)) return std::nullopt;
        }
        return moves;
    }

private:
    struct Move {
        size_t from;
        size_t to;
        SolverRun run;
        size_t appeal;
    };

    bool MakeNewMove(std::unordered_set<std::string>& seen) {
        std::vector<Move> moves = ListMoves();
        while (!moves.empty()) {
            const Move move = Draw(moves);
            auto& tubes = _state.bottles;
            tubes[move.from].Transition(tubes[move.to], move.run);
            if (seen.insert(_state.CalcHash()).second) return true;
            tubes[move.to].Transition(tubes[move.from], move.run);
        }
        return false;
    }

    std::vector<Move> ListMoves() const {
        std::vector<Move> moves;
        const auto& tubes = _state.bottles;
        for (size_t from = 0; from < tubes.size(); ++from) {
            for (size_t to = 0; to < tubes.size(); ++to) {
                const auto run = from == to ? std::nullopt : tubes[from].CanMove(tubes[to]);
                if (!run || (tubes[from].IsAllSame() && tubes[to].IsEmpty())) continue;
                moves.push_back({from, to, *run, Appeal(tubes[from], tubes[to], *run)});
            }
        }
        return moves;
    }

    size_t Appeal(const SolverBottleData& from, const SolverBottleData& to, SolverRun run) const {
        if (run.length < from.GetUpSameCount()) return 1;
        size_t appeal = 40;
        if (to.IsEmpty()) {
            // An empty tube is worth spending on a colour that lies on top in many places.
            const size_t tops = TubesToppedWith(run.color);
            appeal = 2 * tops * tops * tops;
        } else if (to.IsAllSame()) {
            appeal = 300;
        } else if (from.IsAllSame()) {
            appeal = 100;
        }
        if (_seesBeneath && !from.IsAllSame()) {
            const char uncovered = from.data[from.NowCapacity() - from.GetZeroCount() - run.length - 1];
            if (TubesToppedWith(uncovered) > 0) appeal *= 6;
        }
        return appeal;
    }

    size_t TubesToppedWith(char color) const {
        return std::ranges::count(_state.bottles, color, &SolverBottleData::GetColorToUp);
    }

    /// Takes one move out, with a chance in proportion to its appeal.
    Move Draw(std::vector<Move>& moves) {
        size_t total = 0;
        for (const Move& move : moves) total += move.appeal;
        auto drawn = moves.begin();
        for (size_t lot = _dice.Below(total); lot >= drawn->appeal; ++drawn) lot -= drawn->appeal;
        const Move move = *drawn;
        moves.erase(drawn);
        return move;
    }

    SolverState _state;
    bool _seesBeneath;
    Dice& _dice;
};

}  // namespace

std::optional<Difficulty> Measure(const Board& board, Dice& dice) {
    const auto path = game::Solve(SolverState::Of(board.height, board.tubes), {.mostBoards = kMostSearchedBoards});
    if (!path || path->empty()) return std::nullopt;

    Difficulty difficulty{.moves = static_cast<int>(path->size()) - 1};
    int stuck = 0;
    for (int game = 0; game < kGames; ++game) {
        if (const auto moves = Player(board, dice).Play()) {
            difficulty.moves = std::min(difficulty.moves, *moves);
        } else {
            ++stuck;
        }
    }
    difficulty.deadEnds = static_cast<double>(stuck) / kGames;
    return difficulty;
}

}  // namespace vialto::levels
