// The harness's own judgement of what the driver reports, over hand-made reports: no game runs.

#include <gmock/gmock.h>

#include "support/report_reading.hpp"

namespace vialto::test {
namespace {

// A still board that can be played, with `changes` laid over it. A merge patch replaces arrays
// whole, so a change to "tubes" or "buttons" must give the entire list; a key that is missing
// here, such as "arriving", is added.
Json Report(double time, Json changes = Json::object()) {
    Json seen = {{"time", time},
                 {"errors", 0},
                 {"scene", "Game"},
                 {"panels", Json::array()},
                 {"leaving", Json::array()},
                 {"covers", Json::array()},
                 {"level", 7},
                 {"mode", "Classic"},
                 {"state", "Waiting"},
                 {"tubes", {{{"balls", "ab"}, {"size", 4}, {"x", 100}, {"y", 300}}}},
                 {"buttons", {{{"name", "restart"}, {"x", 50}, {"y", 900}}}},
                 {"texts", {"Level 7"}}};
    seen.merge_patch(changes);
    return seen;
}

/// Feeds the watch one report a second, from `from` to `to`, each made by `at`.
template <class At>
void Watch(StuckWatch& watch, int from, int to, At at) {
    // Both ends are included: 0 to 29 makes thirty reports that span 29 seconds.
    for (int second = from; second <= to; ++second) watch.Look(at(second));
}

TEST(StuckWatch, FiresOnAFrozenFaceAfterThirtySeconds) {
    StuckWatch watch;
    // The button moves at each report, yet the watch must still fire: a button's position is no
    // sign that the game answers. Up to second 29 nothing may be thrown; the report at 30
    // completes the thirty seconds.
    Watch(watch, 0, 29, [](int t) { return Report(t, {{"buttons", {{{"name", "restart"}, {"x", t}, {"y", 900}}}}}); });
    EXPECT_THAT([&] { watch.Look(Report(30)); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("The game is stuck: for 30 s")));
}

TEST(StuckWatch, HoldsWhileTubesTextsOrALiftedBallAnswer) {
    const std::vector<Json> answers = {
        {{"tubes", {{{"balls", "a"}, {"size", 4}, {"x", 100}, {"y", 300}}}}},
        {{"tubes", {{{"balls", "ab"}, {"size", 4}, {"x", 100}, {"y", 300}, {"lifted", true}}}}},
        {{"texts", {"Nivel 7"}}},
    };
    // `t / 20 % 2` is 0 for seconds 0 to 19, 1 for 20 to 39, and so on. No face lasts the thirty
    // seconds, so the watch holds for as long as it takes the two faces to be different.
    for (const Json& answer : answers) {
        SCOPED_TRACE(DumpJson(answer));
        StuckWatch watch;
        // Every 20 s a tap brings the other face, and back.
        EXPECT_NO_THROW(Watch(watch, 0, 200, [&](int t) { return t / 20 % 2 ? Report(t, answer) : Report(t); }));
    }
}

TEST(StuckWatch, IgnoresTextsThatChangeByThemselves) {
    // The watch is told the banner's words beforehand. The text changes every second, so without
    // them the face would never count as frozen; with them it throws within the 40 seconds.
    StuckWatch watch({"Slow Leaf Tea", "Paper Trails"});
    const auto banner = [](int t) {
        return Report(t, {{"texts", {"Level 7", t % 2 ? "Slow Leaf Tea" : "Paper Trails"}}});
    };
    EXPECT_THROW(Watch(watch, 0, 40, banner), std::runtime_error);
}

TEST(StuckWatch, HoldsForAWhileButNotForEverOnSomethingOnItsWay) {
    // A cover, a panel that is leaving and a board that is executing a move each earn the longer
    // patience of 60 seconds.
    const std::vector<Json> ways = {{{"covers", {"ad_loading"}}}, {{"leaving", {"Victory"}}}, {{"state", "Executing"}}};
    for (const Json& way : ways) {
        SCOPED_TRACE(DumpJson(way));
        StuckWatch watch;
        Watch(watch, 0, 10, [](int t) { return Report(t); });
        // The way begins at second 11, so second 70 is 59 seconds into it, past the usual thirty
        // but still allowed. Second 71 makes it 60, and the message must name what did not end.
        EXPECT_NO_THROW(Watch(watch, 11, 70, [&](int t) { return Report(t, way); }));
        EXPECT_THAT([&] { watch.Look(Report(71, way)); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::AllOf(testing::StartsWith("The game is stuck: for 60 s"),
                                       testing::HasSubstr(OnItsWay(Report(0, way)) + " did not end"))));
    }
}

TEST(StuckWatch, StartsAgainWithANewLaunch) {
    StuckWatch watch;
    Watch(watch, 0, 29, [](int t) { return Report(t); });
    // The same face goes on, but the clock falls from 29 back to 0, as after a relaunch. A watch
    // that counted reports across both launches would throw here.
    EXPECT_NO_THROW(Watch(watch, 0, 29, [](int t) { return Report(t); }));
}

TEST(ReportReading, ABoardIsReadyOnlyWhenNothingLiesOverItOrMoves) {
    // The plain report has no "arriving" at all, and its absence must count as nothing arriving.
    EXPECT_TRUE(IsBoardReady(Report(0)));
    // Each change is laid alone over a ready board, so it is the sole reason for the refusal.
    for (const Json& change :
         {Json{{"arriving", {"board"}}}, Json{{"covers", {"transfer"}}}, Json{{"covers", {"fullscreen_ad"}}},
          Json{{"panels", {"Victory"}}}, Json{{"state", "Executing"}}}) {
        EXPECT_FALSE(IsBoardReady(Report(0, change))) << change;
    }
}

}  // namespace
}  // namespace vialto::test
