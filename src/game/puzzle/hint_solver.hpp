#pragma once

#include <string>
#include <utility>

#include "base/mortal.hpp"
#include "base/task.hpp"
#include "game/solver/solver.hpp"
#include "game/solver/solver_cache.hpp"

namespace vialto::game {

class Board;

/// Finds the next move of a board on a worker, and remembers what it has found.
class HintSolver final : public Mortal {
public:
    explicit HintSolver(SolverOptions options = {}) : _options(std::move(options)) {}

    /// The board as the solver sees it, hidden balls included.
    static SolverState TransitionData(const Board& board);

    /// Searches a few moves deep, on this thread. False only if that proves the board dead.
    static bool IsCanSolve(const SolverState& board);

    /// Starts a search, unless this board's is done or under way.
    void CalculateSolverAsync(const SolverState& board);
    /// Whether a search has found a path or proved that there is none. One that gave up never answers.
    bool CheckSolve(const SolverState& board) const { return _solveCache.HasCache(board.CalcHash()); }
    /// The tubes (from, to) of the next move; (-1, -1) if there is none.
    std::pair<int, int> GetSolve(const SolverState& board) const { return _solveCache.GetSolve(board); }

private:
    Task<> Search(std::string hash, SolverState board);

    SolverOptions _options;
    SolverCache _solveCache;
};

}  // namespace vialto::game
