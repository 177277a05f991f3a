#pragma once

#include <string>
#include <vector>

#include "base/json.hpp"
#include "game/solver/solver.hpp"

namespace vialto::test {

/// What the driver's answer to a command says of the road to a board. Shared by the whole-game tests and the
/// benchmarks that play through the driver's machinery.

/// The buttons that lead on to a board without asking for an ad: past whatever overlay is up, or else the top panel.
std::vector<std::string> WaysOn(const Json& panels);

/// Whether something lies over the game and takes its taps: an ad, or the overlay that waits for one.
bool IsCovered(const Json& seen);

/// A board that takes taps: nothing moving, and no panel or ad over it.
bool IsBoardReady(const Json& seen);

/// Whether a button or tube of one report is at the same place in a later one, give or take a few pixels.
bool HoldsStill(const Json& before, const Json& now);

/// The tubes of a report, for the solver.
game::SolverState BoardOf(const Json& tubes);

}  // namespace vialto::test
