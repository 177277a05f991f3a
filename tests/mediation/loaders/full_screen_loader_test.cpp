/*
 * Exercises the interstitial and reward loaders from request to result: retries, the cache,
 * refused triggers, stuck or silent networks, cancellation and clean-up. The tests script the
 * units or faults, let the loader fill its cache, trigger it and run time forward. Outcomes are
 * read from the list of results, the journal of loads and shows, and the events. The rule behind
 * most of them is that a trigger gives one result, whatever the network does or leaves out. The
 * last tests repeat whole rounds to look for leftovers and load the shipped placements.
 */
#include <fmt/format.h>

#include <algorithm>

#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "loader_test.hpp"
#include "mediation/bridge/command_bridge.hpp"
#include "mediation/engine/mediation_ad_session.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using admux::CommandBridge;
using admux::FullScreenLoader;
using admux::KXSyncContextAwaiter;

using FullScreenLoaderTest = LoaderTest;

TEST_F(FullScreenLoaderTest, OnlyOneLoaderOfAFormatEverLoadsByItself) {
    {
        // The claim to load by itself outlives the loader: this one is gone when the next line
        // tries again, and the try still throws. Interstitials and rewarded ads claim separately,
        // and loaders without auto-load need no claim.
        const InterstitialLoader gone("inter", true);
    }
    EXPECT_THROW(InterstitialLoader("other", true), std::invalid_argument);
    EXPECT_NO_THROW(InterstitialLoader("other", false));
    EXPECT_NO_THROW(RewardLoader("reward", true));
}

TEST_F(FullScreenLoaderTest, RetriesAtGrowingIntervalsUntilTheCacheIsReady) {
    InterstitialLoader loader("inter", true);
    // A load asked for before the start is dropped and not queued: the list is still empty once
    // the library is up.
    loader.Load("too early");
    ScriptUnits(R"({"*": {"load": "fail", "delay": 0}})");
    Start();
    EXPECT_THAT(LoadSeconds(), IsEmpty());

    loader.Load("open_app");
    RunFor(100s);
    // The pauses double from 2 s to 32 s and then stay there: 30 + 32 = 62 and 62 + 32 = 94.
    EXPECT_THAT(LoadSeconds(), ElementsAre(0, 2, 6, 14, 30, 62, 94));
    EXPECT_EQ(Events("interstitial_ad_request")[0]["request_scene"], "open_app");
    // Only the first request bears the scene given by the game. The loader's own retries go by the
    // name cache.
    EXPECT_EQ(Events("interstitial_ad_request")[1]["request_scene"], "cache");

    ScriptUnits(R"({"*": {"load": "fill"}})");
    Fill(loader);
    EXPECT_EQ(LoadSeconds().back(), 100) << "the game's own call doesn't wait out the pause";
    RunFor(150s);
    EXPECT_TRUE(loader.IsReady());
    // Seven loads failed earlier, so ten in all means that exactly three followed.
    EXPECT_THAT(LoadSeconds(), SizeIs(10)) << "three ads fill the cache";
}

TEST_F(FullScreenLoaderTest, InTestModeTheTesterHoldsAPlacementsLoadsBackAndLetsThemGo) {
    const auto setState = [](std::string_view state) {
        CommandBridge::ExecuteCmdFromNative(
            fmt::format("kx://cmd/change_placement_request_state?placement_id=inter&state={}", state));
    };
    // The phone starts with a debug package, before the library does, for the placement commands
    // to work.
    StartPhone("{}", Package::Debug);
    ScriptUnits(R"({"*": {"load": "fail", "delay": 0}})");
    Start();
    InterstitialLoader loader("inter", true);

    // "Once" given while no load waits opens the placement for every load that follows, until a pause.
    setState("2");
    loader.Load("open_app");
    RunFor(20s);
    EXPECT_THAT(LoadSeconds(), ElementsAre(0, 2, 6, 14));
    setState("0");
    RunFor(40s);
    EXPECT_THAT(LoadSeconds(), SizeIs(4)) << "the retry due at 30 s waits";

    // Given while a load waits, it lets that one through and pauses the placement again.
    setState("2");
    RunFor(1s);
    EXPECT_THAT(LoadSeconds(), SizeIs(5));
    // Pauses between retries don't exceed 32 s, so one falls due within this minute. The unchanged
    // count shows that it is being held.
    RunFor(60s);
    EXPECT_THAT(LoadSeconds(), SizeIs(5));
    setState("1");
    RunFor(1s);
    EXPECT_THAT(LoadSeconds(), SizeIs(6));
}

TEST_F(FullScreenLoaderTest, AsksForNothingWhileOffline) {
    Start();
    ChangeDevice(R"({"online": false})");
    RewardLoader loader("reward", true);
    loader.Load("open_app");
    RunFor(10s);
    EXPECT_THAT(Units("load"), IsEmpty());

    // The load asked for offline isn't lost. It goes out soon after the connection returns,
    // without another call.
    ChangeDevice(R"({"online": true})");
    RunFor(2500ms);
    EXPECT_THAT(Units("load"), SizeIs(1));
}

TEST_F(FullScreenLoaderTest, AnInterstitialWaitsForTheGameAndIsOffScreenByItsResult) {
    Start();
    InterstitialLoader loader("inter", false);
    Fill(loader);
    // The callback hands the loader a copy of this awaiter. The copy shares its state with the
    // original, so completing the original releases the show.
    const KXSyncContextAwaiter gameIsReady;
    loader.Trigger(
        "win",
        [&](auto result) {
            // The flag is appended to the result to catch its value at the moment of the call:
            // SuccessFalse means that the ad was already off screen.
            results.push_back(EnumName(result) + ToText(FullScreenLoader::IsFullscreenAdDisplaying()));
        },
        [&](bool hasAd) { return hasAd ? std::optional(gameIsReady) : std::nullopt; });
    RunFor(1s);
    EXPECT_THAT(Units("show"), IsEmpty());

    gameIsReady.NotifyCompletion();
    // A second completion has no effect; one show is expected below.
    gameIsReady.NotifyCompletion();
    EXPECT_TRUE(FullScreenLoader::IsFullscreenAdDisplaying());
    Press("close");
    RunFor(3s);
    EXPECT_THAT(Units("show"), SizeIs(1));
    EXPECT_THAT(results, ElementsAre("SuccessFalse"));
    EXPECT_THAT(Units("load"), SizeIs(1)) << "without auto-load only the game starts a load";
    EXPECT_THAT(Events("lib_ad_game_focused"), ElementsAre(Json{{"ad_style", 1}, {"switch_to_ad_activity", "True"}}));
}

TEST_F(FullScreenLoaderTest, RefusedTriggersFailAtOnceAndLeaveTheCacheAlone) {
    BootFramework();
    InterstitialLoader loader("inter", false);
    // The callback runs for refused triggers too. It gets false even when an ad is cached but may
    // not be shown, as in the third case.
    const auto beforeShow = [&](bool hasAd) {
        results.push_back(hasAd ? "ad" : "none");
        return std::nullopt;
    };
    loader.Trigger("not initialised", Note(), beforeShow);
    Start();
    loader.Trigger("empty cache", Note(), beforeShow);
    Fill(loader);
    ThePhone().lifeCycle.SetMinimised(true);
    ThePhone().lifeCycle.SetMinimised(false);
    // Four seconds after the return to the app, a trigger still counts as too soon.
    RunFor(4s);
    loader.Trigger("just back", Note(), beforeShow);
    EXPECT_THAT(results, ElementsAre("none", "Failure", "none", "Failure", "none", "Failure"));

    // The option skips only the check for a recent return. That an ad can be shown here also
    // proves that the refused trigger left it in the cache.
    loader.Trigger("insists", Note(), beforeShow, {.ignoreBackgroundTriggerCheck = true});
    EXPECT_THAT(Units("show"), SizeIs(1));
}

TEST_F(FullScreenLoaderTest, AnUnreadableResumeTimeDoesNotHoldAnInterstitialBack) {
    Start();
    InterstitialLoader loader("inter", false);
    Fill(loader);
    // The time of the last return is read from this parameter. A value that isn't a number counts
    // as no recent return, so the trigger goes through.
    Plugin().Plugin_SetExtraParameter("configuration", "app_resumed_time", "soon");
    loader.Trigger("win", Note());
    EXPECT_THAT(Units("show"), SizeIs(1));
}

TEST_F(FullScreenLoaderTest, EveryEndOfAShowGivesOneResult) {
    struct Case {
        const char* script;
        const char* interstitial;
        const char* reward;
    };
    // The reward is due after 1 s, so closing at 2 s earns it and closing at 0.5 s doesn't. An
    // interstitial succeeds either way. In the no_close cases the network doesn't report the
    // close, and the results have to be the same.
    const Case cases[] = {
        {R"("show": "normal", "close_after": 2)", "Success", "ShowAndRewarded"},
        {R"("show": "normal", "close_after": 0.5)", "Success", "ShowNotRewarded"},
        {R"("show": "fail")", "Failure", "ShowFailure"},
        {R"("show": "no_close", "close_after": 2)", "Success", "ShowAndRewarded"},
        {R"("show": "no_close", "close_after": 0.5)", "Success", "ShowNotRewarded"},
    };
    Start();
    InterstitialLoader interstitial("inter", false);
    RewardLoader reward("reward", false);
    for (const Case& each : cases) {
        // Doubled braces stand for single ones in the format text. The third case becomes {"*":
        // {"reward_after": 1, "show": "fail"}}.
        ScriptUnits(fmt::format(R"({{"*": {{"reward_after": 1, {}}}}})", each.script));
        Fill(interstitial);
        Fill(reward);
        interstitial.Trigger("win", Note());
        RunFor(5s);
        reward.Trigger("undo", Note());
        RunFor(5s);
        // Takes the results out and leaves the list empty, so each case is compared on its own.
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(each.interstitial, each.reward)) << each.script;
        EXPECT_FALSE(FullScreenLoader::IsFullscreenAdDisplaying());
    }
}

TEST_F(FullScreenLoaderTest, ACloseThatComesAfterTheFocusOnlyStartsTheReload) {
    Start();
    InterstitialLoader loader("inter", true);
    loader.Load("open_app");
    RunFor(10s);
    ASSERT_THAT(Units("load"), SizeIs(3));
    // The network says nothing for a long time, while the player is back in the app.
    ChangeDevice(R"({"faults": {"ads.show": {"delay": 3}}, "ads": {"units": {"*": {"close_after": 1}}}})");
    loader.Trigger("win", Note());
    ThePhone().lifeCycle.SetWindowFocused(false);
    ThePhone().lifeCycle.SetWindowFocused(true);
    // The result follows the regained focus after a grace period of between 400 and 600 ms, which
    // gives a close from the network the chance to come first.
    RunFor(400ms);
    EXPECT_THAT(results, IsEmpty());
    RunFor(200ms);
    EXPECT_THAT(results, ElementsAre("Success"));
    // The result alone doesn't reload. The fourth load waits for the network's late close, which
    // in turn must not give a second result.
    EXPECT_THAT(Units("load"), SizeIs(3));

    RunFor(5s);
    EXPECT_THAT(results, SizeIs(1));
    EXPECT_THAT(Units("load"), SizeIs(4));
}

TEST_F(FullScreenLoaderTest, AnAdThatDoesNotAppearIsGivenUpButALongOneIsNot) {
    Start();
    RewardLoader loader("reward", true);
    loader.Load("open_app");
    RunFor(10s);
    ASSERT_THAT(Units("load"), SizeIs(3));

    ChangeDevice(R"({"faults": {"ads.show": {"delay": 12}}})");
    loader.Trigger("stuck", Note());
    // The limit for an ad to appear lies between 9 and 15 s. The delay of 12 s falls inside that
    // span, and the loader must still give just one result, free the display flag and start a
    // reload.
    RunFor(9s);
    EXPECT_THAT(results, IsEmpty());
    RunFor(6s);
    EXPECT_THAT(std::exchange(results, {}), ElementsAre("ShowFailure"));
    EXPECT_FALSE(FullScreenLoader::IsFullscreenAdDisplaying());
    EXPECT_THAT(Units("load"), SizeIs(4));

    // The delay is set back to 0 because the earlier fault would otherwise stay in force. This ad
    // appears at once and runs for 30 s, which shows that the limit covers the appearing and not
    // the playing.
    ChangeDevice(R"({"faults": {"ads.show": {"delay": 0}}, "ads": {"units": {"*": {"close_after": 30}}}})");
    loader.Trigger("long", Note());
    RunFor(32s);
    EXPECT_THAT(results, ElementsAre("ShowAndRewarded"));
}

TEST_F(FullScreenLoaderTest, TheNextTriggerMayComeFromInsideAResult) {
    ScriptUnits(R"({"*": {"close_after": 0.5}})");
    Start();
    InterstitialLoader loader("inter", false);
    // Filled twice so that the second trigger finds an ad of its own in the cache.
    Fill(loader);
    Fill(loader);
    // The loader must have finished with the first ad before it calls back, or the nested trigger
    // would be refused. The first callback records nothing, so the one result below belongs to the
    // second ad.
    loader.Trigger("first", [&](auto) { loader.Trigger("second", Note()); });
    RunFor(4s);
    EXPECT_THAT(results, ElementsAre("Success"));
    EXPECT_THAT(Events("interstitial_ad_closed"), SizeIs(2));
}

// Covers triggers that wait up to 5 s for an ad while reporting progress from 0 to 1. The final
// result goes to the shared list and the progress values to a list of their own. The returned
// token can end the wait early.
class ProgressTest : public LoaderTest {
protected:
    std::shared_ptr<admux::ICancelToken> Trigger() {
        return loader.TriggerWithProgress("undo", 5s, [this](float value) { progress.push_back(value); }, Note());
    }

    RewardLoader loader{"reward", true};
    std::vector<float> progress;
};

TEST_F(ProgressTest, ACachedAdShowsAtOnceAndCannotBeCancelled) {
    Start();
    Fill(loader);
    const auto token = Trigger();
    // The show has already begun inside the trigger call, so cancelling comes too late and the
    // token doesn't count as cancelled. There is no result yet because the ad is still up.
    token->Cancel();
    EXPECT_THAT(progress, ElementsAre(0, 1));
    EXPECT_THAT(Units("show"), SizeIs(1));
    EXPECT_FALSE(token->IsCancelled());
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(ProgressTest, AnAdThatLoadsMeanwhileShowsAtTheNextWholeSecond) {
    // The ad is loaded at about 1.3 s, but the wait looks at the cache once a second. Nothing
    // happens by 1.9 s, and the show starts at 2 s. The wait itself starts the load, as no other
    // call does.
    ScriptUnits(R"({"*": {"delay": 1.3}})");
    Start();
    Trigger();
    RunFor(1900ms);
    EXPECT_THAT(Events("reward_ad_trigger"), IsEmpty());
    RunFor(300ms);
    EXPECT_THAT(Events("reward_ad_trigger"), SizeIs(1));
    EXPECT_THAT(Units("show"), SizeIs(1));
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(ProgressTest, TheWaitEndsOnceByTimeoutOrCancellation) {
    ScriptUnits(R"({"*": {"load": "fail"}})");
    Start();
    const auto late = Trigger();
    RunFor(4800ms);
    EXPECT_THAT(results, IsEmpty());
    RunFor(300ms);
    // The wait ended by timeout at 5 s, so this cancellation must not add a second result.
    late->Cancel();
    EXPECT_THAT(results, ElementsAre("ShowFailure"));
    // Checked before the next trigger, whose progress starts from 0 again in the same list.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(std::ranges::count(progress, 1.0f), 1);

    const auto early = Trigger();
    RunFor(1s);
    early->Cancel();
    early->Cancel();
    EXPECT_TRUE(early->IsCancelled());
    EXPECT_THAT(results, SizeIs(2));
    ScriptUnits(R"({"*": {"load": "fill"}})");
    Fill(loader);
    // An ad has arrived by now, and the time runs past the original 5 s. The cancelled wait must
    // neither show it nor give another result.
    RunFor(5s);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_THAT(results, SizeIs(2));
    EXPECT_THAT(Units("show"), IsEmpty());
}

TEST_F(FullScreenLoaderTest, AThousandRoundsLeaveNothingBehind) {
    constexpr int kRounds = 1000;
    const char* const kShows[] = {"normal", "normal", "fail", "normal", "no_close"};
    // The entry for one unit overrides the wildcard, so the empty unit fails while the others
    // fill.
    ScriptUnits(R"({"*": {"delay": 0, "bid_delay": 0, "close_after": 0.05, "reward_after": 0.02},
                    "empty": {"load": "fail"}})");
    const std::vector units{AdUnit(Facebook, "bid"), AdUnit(Admob, "empty", 9), AdUnit(Admob, "low", 1)};
    StartLibrary({AdPlacement("inter", AdFormat::Interstitial, units),
                  AdPlacement("reward", AdFormat::Reward, units, admux::ConcurrentMode::Parallel)});
    RunFor(7s);
    {
        // The loaders live only in this block, so they are destroyed before the final counts,
        // which have to reach zero.
        InterstitialLoader interstitial("inter", false);
        RewardLoader reward("reward", false);
        const auto play = [&](auto& loader) {
            loader.Load("round");
            RunFrames(12);
            loader.Trigger("round", Note());
            // A failed assertion leaves only this lambda, and the loop over the rounds goes on.
            ASSERT_TRUE(RunUntil([&] { return !FullScreenLoader::IsFullscreenAdDisplaying(); }));
            RunFrames(2);
            // Takes out and discards whatever is left in the cache, so each round starts empty and
            // the count of live sessions stays comparable.
            while (loader.TryGetAd()) {
            }
        };
        for (int round = 0; round < kRounds; ++round) {
            // The way of showing changes every 20 rounds: round 50 gives 50 / 20 % 5 = 2, a
            // failing show, and round 100 starts the cycle again. Formats alternate by round, so
            // both meet every way.
            if (round % 20 == 0) ScriptUnits(fmt::format(R"({{"*": {{"show": "{}"}}}})", kShows[round / 20 % 5]));
            round % 2 ? play(reward) : play(interstitial);
            ASSERT_LE(admux::MediationAdSession::LiveCount(), 2) << "only each loader's last ad stays; round " << round;
        }
    }
    RunFor(1s);
    EXPECT_THAT(results, SizeIs(kRounds));
    // A failing show is counted here as well, since it was asked for.
    EXPECT_THAT(Units("show"), SizeIs(kRounds));
    EXPECT_EQ(admux::MediationAdSession::LiveCount(), 0);
    EXPECT_EQ(Plugin().ClientCount(), 0);
    EXPECT_EQ(Plugin().AdCount(), 0);
}

TEST_F(FullScreenLoaderTest, TheShippedPlacementsComeToRest) {
    // Called without placements, so the loaders below use the shipped ones by their names.
    StartLibrary();
    InterstitialLoader interstitial("vialto_interstitial", true);
    RewardLoader reward("vialto_reward", true);
    interstitial.Load("open_app");
    reward.Load("open_app");
    RunFor(20s);
    EXPECT_TRUE(interstitial.IsReady());
    EXPECT_TRUE(reward.IsReady());
}

}  // namespace
}  // namespace vialto::test
