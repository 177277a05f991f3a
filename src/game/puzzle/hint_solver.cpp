/*
 * Converts a board into the solver's form and searches it, either briefly on the calling thread or
 * in the background. Background results go into a cache under the state's hash. Callers start a
 * search, ask CheckSolve until it answers, and then read the move with GetSolve.
 */
#include "game/puzzle/hint_solver.hpp"

#include <fmt/format.h>

#include "base/task_tools.hpp"
#include "game/data/log_utils.hpp"
#include "game/puzzle/board/board.hpp"

namespace vialto::game {

SolverState HintSolver::TransitionData(const Board& board) {
    SolverState state;
    for (const auto& tube : board.Tubes()) {
        state.bottles.emplace_back(tube->MaxSize(), board.MaxSize(), tube->GetSituationStringList());
    }
    return state;
}

bool HintSolver::IsCanSolve(const SolverState& board) {
    constexpr int kCanSolveStep = 15;
    const Seconds start = Clock::RealTime();
    const auto path =
        Solve(board, {.step = kCanSolveStep, .debugLog = [](const std::string& line) { LogUtils::SolverLog(line); }});
    LogUtils::SolverLog(fmt::format("IsCanSolve Time:{}", (Clock::RealTime() - start).count()));
    // A search that gives up returns an empty path, which still has a value, so only a proven dead
    // end yields false.
    return path.has_value();
}

void HintSolver::CalculateSolverAsync(const SolverState& board) {
    const std::string hash = board.CalcHash();
    if (!_solveCache.HasCache(hash) && _solveCache.AddPreHash(hash)) Search(hash, board);
}

Task<> HintSolver::Search(std::string hash, SolverState board) {
    std::optional<SolverPath> path =
        co_await RunInBackground([board, options = _options] { return Solve(board, options); });
    // A search that gave up has not proved the board dead. Its key stays queued, as another would end the same way.
    if (path && path->empty()) co_return;
    // A dead board is stored as an empty path, so CheckSolve turns true for it as well.
    _solveCache.StoreCache(hash, std::move(path).value_or(SolverPath{}));
}

}  // namespace vialto::game
