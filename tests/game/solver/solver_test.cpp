/*
 * Pins down the solver's scores, board keys, colour choice and three kinds of outcome, then plays
 * a board to its end on hints from the cache. The exact numbers and keys matter because the search
 * is steered by the scores and the cache finds boards by their keys.
 */
#include "game/solver/solver.hpp"

#include <gmock/gmock.h>

#include "game/solver/solver_cache.hpp"

namespace vialto::game {
namespace {

using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

SolverState Board(const std::vector<std::string>& tubes) {
    return SolverState::Of(4, tubes);
}

TEST(Solver, ScoresTubesAndBoards) {
    const std::pair<const char*, int> tubes[] = {{"a", 3},    {"aa", 5},    {"aaa", 7},  {"ab", 12},
                                                 {"aab", 16}, {"abab", 48}, {"aaaa", 0}, {"", 0}};
    for (const auto& [balls, score] : tubes) EXPECT_EQ(SolverBottleData(4, 4, balls).CalcComplexity(), score) << balls;
    // A board's score is the sum of its tubes' scores, here 48 + 48 + 0 + 0.
    EXPECT_EQ(Board({"abab", "baba", "", ""}).CalcComplexity(), 96);
    // Favouring 'a' lowers "aa" from 5 to 4 and raises "ab" to 15 and "ba" to 14, 33 in all.
    EXPECT_EQ(Board({"aa", "ab", "ba"}).CalcComplexity('a'), 5 - 1 + 12 + 3 + 12 + 2);
}

TEST(Solver, KeysIgnoreTubeOrderAndNothingElse) {
    // Each tube is padded with '*' to four places, and the tubes are put in a fixed order, so both
    // boards give the same key.
    EXPECT_EQ(Board({"ab", "", "ba", "abab"}).CalcHash(), "****ba**ab**abab");
    EXPECT_EQ(Board({"abab", "ba", "ab", ""}).CalcHash(), "****ba**ab**abab");

    // Both boards read "dcbaaa" when their tubes are simply joined, so the key must also tell
    // where the short tube stands.
    const SolverState shortFirst{{SolverBottleData(2, 4, "dc"), SolverBottleData(4, 4, "baaa")}};
    const SolverState shortLast{{SolverBottleData(4, 4, "dcba"), SolverBottleData(2, 4, "aa")}};
    EXPECT_NE(shortFirst.CalcHash(), shortLast.CalcHash());
}

TEST(Solver, PicksTheGreedyColour) {
    EXPECT_EQ(GetMaxCountColor(Board({"ab", "ac", "dcc", "db", ""})), 'c');
    EXPECT_EQ(GetMaxCountColor(Board({"ab", "cb", "b", "db"})), 0);
    // "d" takes the place that "b" left, ahead of "c".
    EXPECT_EQ(GetMaxCountColor(Board({"ab", "ac", "b", "ad", "bc", "bd"})), 'd');
}

TEST(Solver, TellsSolvedFromGivenUpFromHopeless) {
    const SolverState mixed = Board({"abab", "baba", ""});
    // A solved board yields a path of one entry, the board itself. Giving up yields an empty path,
    // and a board without a solution yields none at all.
    EXPECT_THAT(Solve(Board({"aaaa", ""})), Optional(SizeIs(1)));
    EXPECT_THAT(Solve(mixed, {.step = 3}), Optional(IsEmpty()));
    EXPECT_THAT(Solve(mixed, {.mostBoards = 2}), Optional(IsEmpty()));
    EXPECT_FALSE(Solve(Board({"abab", "baba"})));

    // The short extra tube is a place to park, and has to end empty.
    SolverState withExtra = Board({"aaab", "bbba"});
    withExtra.bottles.emplace_back(1, 4);
    const auto path = Solve(withExtra);
    // Park b, move a onto "aaa", then bring b back onto "bbb": three moves plus the starting
    // board.
    ASSERT_THAT(path, Optional(SizeIs(4)));
    EXPECT_TRUE(path->back().DoneSolverState.bottles.back().IsEmpty());
}

TEST(SolverCache, HintsFitTheBoardThatAsksAllTheWayToTheEnd) {
    const SolverState solved = Board({"abca", "bcab", "cabc", "", ""});
    SolverCache cache;
    EXPECT_TRUE(cache.AddPreHash(solved.CalcHash()));
    // A key already waiting is refused, so a board isn't queued twice. Storing its solution takes
    // it off the list.
    EXPECT_FALSE(cache.AddPreHash(solved.CalcHash()));
    cache.StoreCache(solved.CalcHash(), Solve(solved).value());
    EXPECT_THAT(cache.PreCalculateList(), IsEmpty());

    // The same tubes in another order share the stored key, but the hints must name the positions
    // on this board.
    SolverState board = Board({"", "cabc", "", "abca", "bcab"});
    for (int moves = 0; board.CalcComplexity() != 0; ++moves) {
        ASSERT_LT(moves, 30);
        const auto [from, to] = cache.GetSolve(board);
        ASSERT_NE(from, -1);
        // An illegal hint has no count to move, and value() then throws.
        board.bottles[from].Transition(board.bottles[to], board.bottles[from].CanMove(board.bottles[to]).value());
    }
    EXPECT_EQ(cache.GetSolve(board), std::pair(-1, -1));
}

}  // namespace
}  // namespace vialto::game
