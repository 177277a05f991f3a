/*
 * Reads the level tables and holds each level to the same demands: it passes the parser's check,
 * differs from the rest of its list by more than colours or tube order, and can be won. Levels
 * become strings, one per tube with the top ball last, which feed the signature, the solver and
 * the replay alike. The solver's path counts only if a separate replay by the player's rule wins
 * with it.
 */
#include <gtest/gtest.h>

#include <set>

#include "../../../tools/levels/board.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/level_parser.hpp"
#include "game/solver/solver.hpp"

namespace vialto::game {
namespace {

Path LevelFile(const std::string& name) {
    return Files::ProgramFolder() / "assets/levels" / (name + ".tsv");
}

levels::Tubes TubesOf(const NormalLevel& level) {
    levels::Tubes tubes;
    for (const BottleData& bottle : level.bottles) tubes.push_back(LevelParser::ToLetters(bottle));
    return tubes;
}

bool IsFinished(const std::string& tube, size_t height) {
    // A tube of one colour is not finished until it is full: at height 4, "aaa" fails and "aaaa"
    // passes.
    return !tube.empty() && tube == std::string(height, tube.front());
}

/// Replays `path` by the player's rule, sharing no code with the solver. A move carries balls for as long as they
/// match and fit; where a hidden ball ends a run, the player gets the same by repeating the move.
bool Wins(levels::Tubes tubes, size_t height, const SolverPath& path) {
    // The first entry of a path is the starting board and carries no move, so the replay begins at
    // the second.
    for (size_t step = 1; step < path.size(); ++step) {
        std::string& from = tubes.at(path[step].fromBottleIndex);
        std::string& to = tubes.at(path[step].toBottleIndex);
        const auto canMove = [&] {
            return !from.empty() && to.size() < height && (to.empty() || to.back() == from.back());
        };
        // A tube with room always matches its own top ball, so without the first test a move onto
        // itself would loop forever.
        if (&from == &to || !canMove()) return false;
        // The rule is asked again before each ball: from "abb" onto "b" at height 4, two balls
        // move, leaving "a" and "bbb".
        for (; canMove(); from.pop_back()) to += from.back();
    }
    return std::ranges::all_of(tubes,
                               [&](const std::string& tube) { return tube.empty() || IsFinished(tube, height); });
}

void ExpectGoodLevels(const std::vector<NormalLevel>& list) {
    std::string report;
    EXPECT_TRUE(LevelParser::CheckLevel(list, report)) << report;
    std::set<std::string> signatures;
    for (const NormalLevel& level : list) {
        SCOPED_TRACE(level.levelIndex);
        const levels::Tubes tubes = TubesOf(level);
        EXPECT_LE(tubes.size(), 14u);
        // The insert reports false for a signature already seen, which marks a level as a repeat
        // within its list.
        EXPECT_TRUE(signatures.insert(levels::Signature(tubes)).second);
        for (const std::string& tube : tubes) {
            EXPECT_FALSE(IsFinished(tube, level.bottleHeight));
            EXPECT_EQ(tube.find_first_not_of("abcdefghijkl"), std::string::npos);
        }
        const auto path = Solve(SolverState::Of(level.bottleHeight, tubes));
        // An empty path means that the solver gave up. Wins then judges the untouched board, which
        // fails because no tube starts out finished.
        EXPECT_TRUE(path && Wins(tubes, level.bottleHeight, *path));
    }
}

TEST(ShippedLevels, TheSignatureSeesThroughColoursAndTubeOrder) {
    // The boards match with a read as l, b as d and c as k: "abca" becomes "ldkl", and the empty
    // tube moves from last to first.
    EXPECT_EQ(levels::Signature({"abca", "bcab", "cabc", ""}), levels::Signature({"", "ldkl", "kldk", "dkld"}));
}

TEST(ShippedLevels, NormalLevelsAreSoundDistinctAndSolvable) {
    const auto list = ReadNormalLevels(LevelFile("normal"));
    ASSERT_GE(list.size(), 2000u);
    // The first level is won by a single move from tube 1 to tube 0; the empty entry stands for
    // the starting board.
    EXPECT_TRUE(Wins(TubesOf(list[0]), 4, {{}, {.fromBottleIndex = 1, .toBottleIndex = 0}}));
    ExpectGoodLevels(list);
}

TEST(ShippedLevels, SpecialLevelsAreTallSolvableAndOpenAtDifferentLevels) {
    std::vector<NormalLevel> list;
    std::set<int> conditions;
    for (const SpecialLevel& special : ReadSpecialLevels(LevelFile("special"))) {
        // Two special levels may not share a condition.
        EXPECT_TRUE(conditions.insert(special.condition).second);
        EXPECT_TRUE(special.levelData.bottleHeight == 6 || special.levelData.bottleHeight == 8);
        list.push_back(special.levelData);
    }
    EXPECT_GE(list.size(), 100u);
    ExpectGoodLevels(list);
}

class DifficultyList : public testing::TestWithParam<std::string> {};

TEST_P(DifficultyList, IsSoundDistinctAndSolvable) {
    const auto list = ReadNormalLevels(LevelFile("difficulty/" + GetParam()));
    EXPECT_EQ(list.size(), 300u);
    ExpectGoodLevels(list);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, DifficultyList,
                         testing::Values("kill_ads", "mid", "mid_sub", "mid_reward", "mid_reward_sub", "high",
                                         "high_sub", "super_high", "super_high_sub"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace vialto::game
