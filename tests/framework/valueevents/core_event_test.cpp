/*
 * Tests rules that turn counted input events into new events. A test writes the rules as remote
 * config text, launches the extension, sends inputs and compares the lines that come out. Counts,
 * rules and waiting events are stored, so a further Launch within a test goes on from them, and
 * the order of launches, sends and passing hours matters.
 */
#include <fmt/format.h>

#include "base/random.hpp"
#include "base/workers.hpp"
#include "framework/valueevents/coreevent/core_event_extension.hpp"
#include "framework/valueevents/rules/rule_events.hpp"
#include "rule_fixture.hpp"

namespace vialto::nimbra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

/// Sends `name` at each `input`. `more` is further members, each after a comma.
std::string Rule(std::string_view name, std::string_view input, std::string_view more = "", int needed = 1) {
    // fmt turns doubled braces into single ones. Rule("A", "win") gives {"event_name": "A",
    // "event_group": [{"event_name": "win", "send_threshold": 1}]}, with `more` going in before
    // the last brace.
    return fmt::format(R"({{"event_name": "{}", "event_group": [{{"event_name": "{}", "send_threshold": {}}}]{}}})",
                       name, input, needed, more);
}

class CoreEventTest : public RuleTest<CoreEventExtension> {
protected:
    std::unique_ptr<CoreEventExtension> Make() override { return std::make_unique<CoreEventExtension>(); }

    // An empty list is sent as "[]", which is a readable text and removes the stored rules.
    void LaunchWith(const std::vector<std::string>& rules) {
        world.remote["core_event_config"] = "[" + Join(rules, ",") + "]";
        Launch();
    }
};

TEST_F(CoreEventTest, FiresWhenEveryInputIsCompleteAndThenCountsAnew) {
    LaunchWith({R"({"event_name": "A", "adjust_key": "tok", "event_group": [
                    {"event_name": "win", "send_threshold": 2}, {"event_name": "ad", "send_threshold": 1}]})",
                Rule("once", "ad", R"(, "single_event": true)"), Rule("self", "self")});
    // Two wins would do, but the ad is missing. The surplus is kept and shows up as win=3 once the
    // ad arrives.
    EXPECT_THAT(Send("win", 3), IsEmpty());
    // With the fetch failed, the rules and the three wins must come from storage.
    Launch(FetchResult::Failure);
    EXPECT_THAT(Send("ad"), ElementsAre("A win=3 ad=1 source=core_event_config", "once ad=1 source=core_event_config"));
    EXPECT_THAT(world.tracked, ElementsAre("A [tok]", "once []"));

    Launch();
    // A counts anew, so this ad stands at 1 until two more wins complete it. "once" is spent for
    // good, across launches too.
    EXPECT_THAT(Send("ad"), IsEmpty());
    // A rule whose input bears its own name does not fire.
    EXPECT_THAT(Send("self"), IsEmpty());
    EXPECT_THAT(Send("win", 2), ElementsAre("A win=2 ad=1 source=core_event_config"));
}

TEST_F(CoreEventTest, EventsOfTheStartAreCountedWhenItEnds) {
    world.remote["core_event_config"] = "[" + Rule("A", "win", "", 2) + "]";
    Begin();
    // The start is still waiting for its fetch, so the wins are held back. When it ends, two of
    // the three fire the rule and the third begins the next count, which one more win completes.
    EXPECT_THAT(Send("win", 3), IsEmpty());
    world.fetch.SetResult(FetchResult::Success);
    EXPECT_THAT(Sent(), SizeIs(1));
    EXPECT_THAT(Send("win"), SizeIs(1));
}

TEST_F(CoreEventTest, AnErrorEndsTheStartAndItsWaitingList) {
    ExpectAnErrorToEndTheStart();
}

TEST_F(CoreEventTest, TheRateIsThePredictedOneIfThereIsOneAndIsBounded) {
    // Fixes the draw that decides on the fraction of a rate: 2.75 gives a third event because 0.5
    // is below 0.75, while 2.5 gives two because 0.5 is not below 0.5.
    Random::Use([] { return 0.5; });
    const std::pair<const char*, size_t> cases[] = {{"0", 0},    {"-2.75", 0},        {"2.5", 2},
                                                    {"2.75", 3}, {"1e9", kMostShots}, {"1e300", kMostShots}};
    for (const auto& [rate, events] : cases) {
        LaunchWith({Rule("A", "win", fmt::format(R"(, "event_key": "k", "multi_shots_rate": {})", rate))});
        EXPECT_THAT(Send("win"), SizeIs(events)) << rate;
    }
    world.coreWeights["k"] = Weight(R"({"multi_shots_rate": 4})");
    EXPECT_THAT(Send("win"), SizeIs(4));
    // This weight has no multi_shots_rate, so the rule's own rate applies again, the 1e300 of the
    // last case, cut to kMostShots.
    world.coreWeights["k"] = Weight(R"({"value_rate": 4})");
    EXPECT_THAT(Send("win"), SizeIs(kMostShots));
}

TEST_F(CoreEventTest, HoursCountFromTheFirstLaunchEvenIfNothingMatchedInIt) {
    LaunchWith({Rule("late", "win", R"(, "event_begin": 24, "event_end": 48)"),
                Rule("early", "win", R"(, "time_limit": 24)")});
    // At 24 hours the window of "late" has opened and that of "early" is over. The next 24.5 hours
    // lead past 48 and close "late" as well.
    PassHours(24);
    Launch();
    EXPECT_THAT(Send("win"), ElementsAre(StartsWith("late")));
    PassHours(24.5);
    EXPECT_THAT(Send("win"), IsEmpty());
}

TEST_F(CoreEventTest, FiftyEarlyFulfilmentsWaitForTheirWindowAndForTheBlockToLift) {
    LaunchWith({Rule("A", "win", R"(, "time_limit_begin": 24)", 2)});
    // Makes 51 fulfilments before the window opens; 50 are kept and the last is dropped.
    Send("win", 2 * 51);
    test::RunFor(61s);
    EXPECT_THAT(Sent(), IsEmpty());

    PassHours(24);
    world.blockCore = true;
    Launch();
    test::RunFor(61s);
    // The window is open now, but the block holds back the waiting events and also keeps these
    // wins from being counted.
    EXPECT_THAT(Send("win", 3), IsEmpty());

    world.blockCore = false;
    Launch();
    test::RunFor(61s);
    EXPECT_EQ(Sent(), Lines(50, "A win=2"));
    EXPECT_THAT(world.tracked, IsEmpty());
    Launch();
    test::RunFor(61s);
    // Three wins counted under the block would have left one over, and this one would then fire
    // the rule.
    EXPECT_THAT(Send("win"), IsEmpty()) << "nothing waits, and nothing was counted under the block";
}

TEST_F(CoreEventTest, RulesThatNameEachOtherFireOnceEach) {
    LaunchWith({Rule("A", "B"), Rule("B", "A")});
    // A fires rule B, whose event fires rule A. That event would set off B again, but a rule fires
    // just once for one sent event.
    EXPECT_THAT(Send("A"), ElementsAre(StartsWith("B A=1"), StartsWith("A B=1")));
    EXPECT_THAT(Send("B"), SizeIs(2));
}

TEST_F(CoreEventTest, AChainOfRulesCannotMultiplyWithoutEnd) {
    std::vector<std::string> rules;
    // Each of the eight links multiplies by 100, so without the cap a single e0 would grow to 100
    // to the eighth power.
    for (int i = 0; i < 8; ++i) {
        rules.push_back(Rule("e" + ToText(i + 1), "e" + ToText(i), R"(, "multi_shots_rate": 100)"));
    }
    LaunchWith(rules);
    EXPECT_THAT(Send("e0"), SizeIs(CoreEventExtension::kMostEventsAtOnce));
    // Only the last rule listens to e7, and the cap applies to each send afresh, so its full 100
    // events come out.
    EXPECT_THAT(Send("e7"), SizeIs(100));
}

TEST_F(CoreEventTest, ASingleRuleThatAnotherHasJustSpentDoesNotFireAgain) {
    // The win fires A, and the event A feeds "once" in turn, so "once" can be completed both by
    // that event and by the win itself. A left-out send_threshold asks for one.
    LaunchWith({Rule("A", "win"), R"({"event_name": "once", "single_event": true,
                                      "event_group": [{"event_name": "A"}, {"event_name": "win"}]})"});
    EXPECT_THAT(Send("win"), ElementsAre(StartsWith("A "), StartsWith("once ")));
}

TEST_F(CoreEventTest, StoredRulesOutliveBadTextsAndAKeyKeepsItsFirstName) {
    LaunchWith({Rule("old", "win", R"(, "event_key": "k")")});
    // None of these texts may displace the stored rule, which has to go on firing after each
    // launch.
    for (const char* text : {"", "[{", "null", "{}", "[3]", R"([{"time_limit": "soon"}])"}) {
        world.remote["core_event_config"] = text;
        Launch();
        EXPECT_THAT(Send("win"), SizeIs(1)) << text;
    }
    EXPECT_EQ(Logged("Error [CoreEventExtension]"), 5);

    LaunchWith({Rule("new", "win", R"(, "event_key": "k")")});
    // The key "k" is already stored under "old", and the stored name wins over the new one.
    EXPECT_THAT(Send("win"), ElementsAre(StartsWith("old ")));
    LaunchWith({});
    EXPECT_THAT(Send("win"), IsEmpty());
}

TEST_F(CoreEventTest, TheRecordFileKeepsItsFormAndIsReadLeniently) {
    // Of the doubled "win" the last value, 4, counts, and the new win makes it 5; "ad" has no
    // value and gets 0. The unreadable date is replaced by the current time.
    Files::WriteAtomically(DataFolder() / "CoreEventRecord", R"({"StartDateTimeString": "some day", "CoreEventInfos": [
        {"EventName": "A", "CoreDict": {"keys": ["win", "win", "ad"], "values": [1, 4]}}]})");
    // A threshold of 9 keeps the rule from firing, which would reset the counts under test.
    LaunchWith({Rule("A", "win", "", 9)});
    Send("win");
    Workers::WaitIdle();
    EXPECT_EQ(ParseJson(Files::Read(DataFolder() / "CoreEventRecord")), ParseJson(R"({
        "StartDateTimeString": "01/05/2026 12:00:00", "CoreEventInfos": [{"eventKey": "", "EventName": "A",
        "IsAced": false, "CoreDict": {"keys": ["win", "ad"], "values": [5, 0]}, "CoreEventGroupStorage": []}]})"));
}

}  // namespace
}  // namespace vialto::nimbra
