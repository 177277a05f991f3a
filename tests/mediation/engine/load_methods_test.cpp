/*
 * Checks which units each concurrent mode asks, in what order and at which second, and whose ad
 * wins. ScriptUnits sets how the units will answer, Configure starts the library with one
 * placement, and Load runs a load to its end, after which Asked and Elapsed describe it. The table
 * covers single loads without a past. The tests after it load several times in a row, because
 * fills and levels remembered from one load decide where the next one begins.
 */
#include "base/encoding.hpp"
#include "engine_test.hpp"
#include "framework/archive/db_connection.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "support/journal_reader.hpp"

namespace vialto::test {
namespace {

using enum ConcurrentMode;
using testing::ElementsAre;

// One load: the units and their scripted answers, then what must come of it.
struct LoadCase {
    std::string name;
    ConcurrentMode method;
    Units units;
    std::string script;
    /// As "unit@second".
    std::string asked;
    // The winner's unit or, if nothing filled, the error's code, as Load gives it.
    std::string outcome;
    long endsAt;
    bool adx = false;
};

class LoadMethods : public EngineTest, public testing::WithParamInterface<LoadCase> {
public:
    // Public and static so that the instantiation below can call it from outside, and a member so
    // that it can use the fixture's protected unit lists.
    static std::vector<LoadCase> Cases() {
        // Listed out of price order on purpose: waterfalls have to sort it into high, mid, low,
        // while Parallel asks in the order given. "fb" has no price and takes part by its bid.
        const test::Units mixed = {AdUnit(Admob, "low", 1), AdUnit(Facebook, "fb"), AdUnit(Admob, "high", 9),
                                   AdUnit(Admob, "mid", 4)};
        const test::Units bidders = {AdUnit(Facebook, "fb1"), AdUnit(Facebook, "fb2"), AdUnit(Admob, "rival", 5)};
        // With tiers at 16, 8, 4 and none, D pays 3, so the cheapest tier above it is C at 4. C
        // pays 5, which leads to B at 8, and B pays 9, which leads to A at 16. A pays just 7, so B
        // wins after four seconds. Modes that step once stop at C.
        const std::string climbing = R"({"D": {"delay": 1, "price": 3}, "C": {"delay": 1, "price": 5},
                                         "B": {"delay": 1, "price": 9}, "A": {"delay": 1, "price": 7}})";
        // The end times follow from the waits. A silent unit holds up the waterfall for 30
        // seconds, so "mid" is asked at 30, fails at 31, and "low" fills at 32. A bid that waits 3
        // seconds for other bids and loads for 2 ends at 5. One that waits 7 seconds for a dearer
        // rival and loads for 3 ends at 10.
        return {
            {"WaterfallGoesByPriceAndOutlastsSilence", BiddingNonBidding, mixed,
             R"({"fb": {"bid": "fail"}, "high": {"load": "silent"}, "mid": {"load": "fail", "delay": 1}, "low": {"delay": 1}})",
             "high@0 fb@0 mid@30 low@31", "low", 32},
            {"ABidCutsOffTheCheaperUnits", BiddingNonBidding, mixed,
             R"({"fb": {"price": 5}, "high": {"load": "fail", "delay": 2}})", "high@0 fb@0", "fb", 2},
            {"Method1031FallsBackAndABidCancelsTheRunningUnit", CsMaxV6, mixed,
             R"({"fb": {"price": 20, "delay": 1}, "high": {"delay": 9}})", "high@0 fb@0", "fb", 1},
            {"NoUnits", BiddingNonBidding, {}, "{}", "", "30003", 0},
            {"ParallelWaitsForTheSlowest", Parallel, mixed, R"({"high": {"load": "fail", "delay": 3}})",
             "low@0 fb@0 high@0 mid@0", "mid", 3},
            {"CsMaxStepsToTheCheapestTierAbove", CsMax, PriceTiers(), climbing, "D@0 C@1", "C", 2},
            {"CsMaxKeepsItsAdIfTheStepFails", CsMax, PriceTiers(),
             R"({"D": {"delay": 1, "price": 9}, "A": {"delay": 1, "load": "fail"}})", "D@0 A@1", "D", 2},
            {"CsMaxTriesOnlyTheDefaultUnit", CsMax, PriceTiers(), R"({"D": {"delay": 1, "load": "fail"}})", "D@0",
             "30000", 1},
            {"V5StepsOnce", CsMaxV5, PriceTiers(), climbing, "D@0 C@1", "C", 2},
            {"V7StepsWhileItPays", CsMaxV7, PriceTiers(), climbing, "D@0 C@1 B@2 A@3", "B", 4},
            {"V10SpreadsThreeTiers", CsV10, Tiers(8), R"({"u2": {"load": "fail", "delay": 1}})", "u2@0 u4@0 u7@0", "u4",
             1},
            {"V11AsksAdxTwinsToo", CsV11, Tiers(2), R"({"u1": {"delay": 1, "price": 6}})", "u0@0 u0@0 u1@0 u1@0", "u1",
             1, true},
            {"ABidAboveEveryRivalLoadsAtOnce", CsV10, bidders,
             R"({"fb1": {"price": 6}, "fb2": {"price": 8, "delay": 1}, "rival": {"load": "fail", "delay": 2}})",
             "fb1@0 fb2@0 rival@0", "fb2", 2},
            {"ABidWaitsThreeSecondsForTheOtherBids", CsV10, bidders,
             R"({"fb1": {"price": 8, "delay": 2}, "fb2": {"bid": "fail", "bid_delay": 4}, "rival": {"load": "fail"}})",
             "fb1@0 fb2@0 rival@0", "fb1", 5},
            {"ABidWaitsSevenSecondsForADearerRival", CsV11, bidders,
             R"({"fb1": {"price": 2, "delay": 3}, "fb2": {"bid": "fail"}, "rival": {"load": "fail", "delay": 8}})",
             "fb1@0 fb2@0 rival@0", "fb1", 10},
            {"ABidBelowALoadedRivalNeverLoads", CsV10, bidders,
             R"({"fb1": {"price": 2, "delay": 9}, "fb2": {"price": 1, "delay": 9}, "rival": {"delay": 1}})",
             "fb1@0 fb2@0 rival@0", "rival", 1},
        };
    }
};

TEST_P(LoadMethods, AskTheirUnitsInOrderAndPickTheWinner) {
    const LoadCase& load = GetParam();
    ScriptUnits(load.script);
    Configure(load.method, load.units, AdFormat::Interstitial, load.adx);
    EXPECT_EQ(Load(), load.outcome);
    EXPECT_EQ(Elapsed(), load.endsAt);
    EXPECT_EQ(Asked(true), load.asked);
}

INSTANTIATE_TEST_SUITE_P(, LoadMethods, testing::ValuesIn(LoadMethods::Cases()),
                         [](const auto& test) { return test.param.name; });

TEST_F(EngineTest, EachSampleConfigurationFillsItsPlacements) {
    StartLibrary();
    std::vector<ConcurrentMode> methods;
    // The order of the files matters: the modes collected from them must match the enum's values
    // one by one.
    for (const Path& sample : Files::System().List(Files::ProgramFolder() / "assets/../docs/samples/load_methods")) {
        const admux::ResponseData config = admux::Response::Parse(Files::Read(sample)).value().data.value();
        admux::Mediation& mediation = admux::Mediation::Instance();
        // Swaps the configuration of the running library, so one start serves all samples.
        mediation.ApiImpl().SetSessionData(config.controller, config.config_global);
        methods.push_back(config.controller.front().concurrent);

        int filled = 0;
        const auto count = [&](const admux::SessionResult& result) { filled += result.Success(); };
        mediation.LoadInterstitial("win", "vialto_interstitial", [](const auto&) {}, count);
        mediation.LoadReward("undo", "vialto_reward", [](const auto&) {}, count);
        // A load that fails leaves the count below 2 and ends in a timeout that names the sample.
        ASSERT_TRUE(RunUntil([&] { return filled == 2; })) << sample;
    }
    EXPECT_EQ(methods, EnumValues<ConcurrentMode>());
}

class PriceTierHistory : public EngineTest {
protected:
    /// The "request_type" of the last `count` requests.
    std::vector<std::string> RequestTypes(ptrdiff_t count) {
        // Gives the events of the last load time to go out.
        RunFor(1s);
        const auto types = FieldOf(Events("adslog_request"), "request_type");
        return {types.end() - count, types.end()};
    }
};

TEST_F(PriceTierHistory, V5TrustsItOnlyAfterAStepUpPaidOff) {
    ScriptUnits(R"({"D": {"price": 5}, "B": {"price": 3}})");
    Configure(CsMaxV5, PriceTiers());
    EXPECT_EQ(Load(), "D");
    ScriptUnits(R"({"B": {"price": 20}})");
    // The step up to B lost in the first load, so this one starts from D again. Now B pays 20 and
    // wins, which lets the next load begin at B.
    EXPECT_EQ(Load(), "B");
    EXPECT_EQ(Asked(), "D B");

    EXPECT_EQ(Load(), "B");
    EXPECT_EQ(Asked(), "B");
    // B fails, so the load falls back to D. D pays 1, and the cheapest tier above that is C at 4.
    ScriptUnits(R"({"B": {"load": "fail"}, "D": {"price": 1}, "C": {"price": 6}})");
    EXPECT_EQ(Load(), "C");
    // Two requests of the second load, one of the third and three of the fourth. The first digit
    // is 0 for a start from the default unit, 1 for a start from history and 2 for the fallback;
    // the second counts the steps.
    EXPECT_THAT(RequestTypes(6), ElementsAre("0_0", "0_1", "1_0", "1_0", "2_0", "2_1"));
}

TEST_F(PriceTierHistory, RewardedLoadsStepDownForASecondAdThatTheCacheTakes) {
    ScriptUnits(R"({"D": {"price": 9}, "A": {"price": 20}, "B": {"load": "fail"}, "C": {"price": 5}})");
    Configure(CsMaxV7, PriceTiers(), AdFormat::Reward);
    EXPECT_EQ(Load(), "A");
    EXPECT_EQ(Asked(), "D A");
    EXPECT_TRUE(Cache().IsReady());

    // "A" is still in the cache, so loading it again brings nothing new; nor does "D" at the end.
    EXPECT_EQ(Load(), "A");
    EXPECT_EQ(Asked(), "A B C D");
    // The start from history, then three steps down, numbered in turn.
    EXPECT_THAT(RequestTypes(4), ElementsAre("1_0", "3_1", "3_2", "3_3"));
    // "A" and "D" from the first load and "C" from the second.
    EXPECT_EQ(Cache().CachedCount(), 3);
}

class BrokenHistory : public EngineTest {
protected:
    // Drops the table of past fills while the library is running, so that its later queries on it
    // fail.
    void BreakIt() const {
        RunFor(1s);
        Finish(
            nimbra::AsyncDBConnection(DataFolder() / "lib_ad_mediation_v2.db").ExecuteAsync("DROP TABLE AdFillRecord"));
    }
};

TEST_F(BrokenHistory, PriceTiersStartFromTheDefaultUnit) {
    ScriptUnits(R"({"D": {"price": 9}, "A": {"price": 20}})");
    Configure(CsMaxV7, PriceTiers());
    Load();
    Load();
    // Proves that history was in use before it is broken; otherwise the rest would show nothing.
    ASSERT_EQ(Asked(), "A");

    BreakIt();
    EXPECT_EQ(Load(), "A");
    EXPECT_EQ(Asked(), "D A");
}

TEST_F(BrokenHistory, CsLevelsLoadWithoutAFloorPrice) {
    const auto floors = [this] {
        std::vector<std::string> values;
        for (const Json& line : Journal("ads", "unit_setting")) {
            if (line["key"] == "jC7Fp") values.push_back(line["value"]);
        }
        return values;
    };
    ScriptUnits(R"({"max": {"price": 10}})");
    Configure(CsV10, {AdUnit(Applovin, "max")});
    Load();
    Load();
    // Two loads but one value: the first had no earlier fill to go by, the second follows a fill
    // at 10.
    ASSERT_THAT(floors(), ElementsAre("9"));

    BreakIt();
    EXPECT_EQ(Load(), "max");
    // Still the single value from before, so the third load went out without one.
    EXPECT_THAT(floors(), ElementsAre("9"));
}

class CsLevels : public EngineTest {
protected:
    // Levels are stored under a hash of the unit ids in placement order, so this fits Tiers(8) and
    // no other list.
    const std::string _key = ToUpper(Md5Hex("u0,u1,u2,u3,u4,u5,u6,u7"));
};

TEST_F(CsLevels, MoveOnlyWhenTwoLoadsInARowAgree) {
    Configure(CsV10, Tiers(8));
    // A level far beyond the eight units is treated as none: the first load asks the same units as
    // a fresh V10 load.
    admux::AdPrefs::UpdateCsLevel(_key, 99);
    const std::string up = R"({"u1": {"load": "fill"}, "u2": {"load": "fill"}})";
    const std::string down = R"({"u1": {"load": "fail", "delay": 1}, "u2": {"load": "fail"}})";
    // A level moves after the load that decides it, so the change shows in the next one. Two fills
    // in a row lead from "u2 u4 u7" to "u1 u2 u3". The third fill is followed by a failure and
    // moves nothing; the second failure leads down to "u2 u3 u4".
    const std::pair<std::string, std::string> loads[] = {
        {up, "u2 u4 u7"},   {up, "u2 u4 u7"},   {up, "u1 u2 u3"},
        {down, "u1 u2 u3"}, {down, "u1 u2 u3"}, {down, "u2 u3 u4"},
    };
    for (const auto& [script, asked] : loads) {
        ScriptUnits(script);
        Load();
        EXPECT_EQ(Asked(), asked);
    }
    EXPECT_EQ(admux::AdPrefs::GetCsLevel(_key), 2);
    EXPECT_EQ(admux::AdPrefs::GetCsPreferFlagWithLevel(_key), "2_PreferMiddleMapping");
}

TEST_F(CsLevels, V11AsksDearerUnitsInPlaceOfCachedOnes) {
    ScriptUnits(R"({"u2": {"load": "fail"}})");
    Configure(CsV11, Tiers(8));
    admux::AdPrefs::UpdateCsLevel(_key, 2);
    Load();
    EXPECT_EQ(Asked(), "u2 u3 u4");

    ScriptUnits(R"({"u0": {"load": "fail"}, "u1": {"load": "fail"}})");
    // "u3" and "u4" are in the cache by now, so the two units above "u2" take their places.
    Load();
    EXPECT_EQ(Asked(), "u0 u1 u2");
    EXPECT_EQ(admux::AdPrefs::GetCsPreferFlagWithLevel(_key), "2_PreferDowngrade");

    ScriptUnits(R"({"u0": {"load": "fill"}, "u2": {"delay": 1}})");
    Load();
    EXPECT_EQ(admux::AdPrefs::GetCsPreferFlagWithLevel(_key), "2_PreferUpgrade");
    RunFor(1s);
    const Json last = Events("adslog_request").back();
    EXPECT_EQ(last["admob_cs_tier"], 2);
    EXPECT_EQ(last["cs_order"], 2);
}

}  // namespace
}  // namespace vialto::test
