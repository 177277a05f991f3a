// The best-first search for a way to sort a board. It keeps no state, so it may run on any thread.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/solver/solver_state.hpp"

namespace vialto::game {

/// A move and the board after it.
struct SolverTransition {
    /// -1 for the start.
    int fromBottleIndex = -1;
    int toBottleIndex = -1;
    SolverState DoneSolverState;
    std::string stateHash;
    /// Moves from the start.
    int step = 0;
    int complexity = 0;
    /// The bonus of a branch that began with a greedy move; it grows with every move.
    int recheckComplexity = 0;
    /// The search's priority: the lowest goes first.
    int f = 0;
};

/// The start, then one entry a move.
using SolverPath = std::vector<SolverTransition>;

struct SolverOptions {
    /// The search gives up when its best board lies more moves deep than this.
    int step = std::numeric_limits<int>::max();
    /// It also gives up after meeting this many boards, which bounds its time and memory.
    size_t mostBoards = 200'000;
    /// Receives one line on how the search ended.
    std::function<void(const std::string&)> debugLog;
};

/// A path to a sorted board; an empty path if the search gave up; nothing if the board can't be sorted.
std::optional<SolverPath> Solve(const SolverState& start, const SolverOptions& options = {});

/// The number of empty tubes.
int HaveZeroBottle(const SolverState& state);

/// The colour most worth an empty tube: the one that tops the most mixed tubes and has no tube of its own. 0 if none
/// tops two.
char GetMaxCountColor(const SolverState& state);

}  // namespace vialto::game
