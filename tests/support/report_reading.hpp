#pragma once

#include <optional>
#include <set>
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

/// What is on its way to change the screen by itself: what covers the game, the panels that leave, balls in flight.
/// Empty when nothing is.
std::string OnItsWay(const Json& seen);

/// Throws "The game is stuck: ..." when, for `kStuckAfter` of game time, nothing that was done changed the report
/// while nothing was on its way to change it; then no button and no tube answers. Something that stays on its way for
/// `kOnItsWayAtMost` is as stuck: no ad, overlay, change of screen, exit or move lasts that long.
class StuckWatch {
public:
    static constexpr double kStuckAfter = 30;
    /// Twelve times the longest wait that the game sets itself, the 5 s in which a rewarded ad must come, and
    /// far beyond a change of screen (under a second), a panel's exit or a move.
    static constexpr double kOnItsWayAtMost = 60;

    /// `passing` are texts that change by themselves, such as a sample banner's, and answer nothing.
    explicit StuckWatch(std::set<std::string> passing = {}) : _passing(std::move(passing)) {}

    /// After each thing done, with the report that followed it.
    void Look(const Json& seen);

private:
    Json FaceOf(const Json& seen) const;

    std::set<std::string> _passing;
    Json _face;
    double _since = 0;
    std::optional<double> _onItsWaySince;
};

/// The board of a report, for the solver.
game::SolverState BoardOf(const Json& seen);

}  // namespace vialto::test
