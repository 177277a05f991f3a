#pragma once

#include <string>
#include <vector>

#include "support/play_test.hpp"

namespace vialto::test {

/// A whole-game test that plays levels, by taps alone.
class LevelTest : public PlayTest {
protected:
    /// Before the first launch: the profile of a player who has won every level below `number`.
    void WriteProfile(int number, int coins = 0) const;

    /// Taps on from wherever the game is (the privacy dialog, the home screen, a victory, a chest or an offer, which it
    /// declines) until a level's board stands ready.
    void ReachBoard();
    /// Sorts the board that is up. Returns as the victory begins.
    void WinLevel();
    /// Wins level after level until the board of normal level `number` stands ready.
    void PlayUpToLevel(int number);

    /// Taps two tubes, counted from 0, and waits for the balls to land.
    void Move(size_t from, size_t to);
    /// The balls of each tube, bottom to top.
    std::vector<std::string> Tubes() const;

    /// The parameters of each analytics event of that name in this launch.
    std::vector<Json> Events(const std::string& name) const;

private:
    bool IsBoardReady() const;
    void FollowSolution();
    void WaitForTubes();
};

}  // namespace vialto::test
