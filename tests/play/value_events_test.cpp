/*
 * Plays the game through scripted launches, level wins and waits, then checks which win-count,
 * ad-value, ecpm, campaign and prediction events were sent. Expectations read the journals of the
 * analytics SDKs and the HTTP calls, so a rule is judged by what leaves the game. Several tests
 * relaunch to show which state outlives a session; the journals then cover only the new launch, so
 * counts start again from zero.
 */
#include <gmock/gmock.h>

#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// Under the sample rules of the shipped device file.
class ValueEventsTest : public LevelTest {
protected:
    /// Wins levels 5 to 7, and sees an interstitial of 0.0065 dollars after the first and the last.
    void WinThreeLevelsWithAds() {
        ReachBoard();
        Wait(6s);
        PlayUpToLevel(7);
        // The second interstitial appears only after this pause, so the assertion below depends on
        // it.
        Wait(61s);
        PlayUpToLevel(8);
        ASSERT_THAT(Events("interstitial_ad_paid"), SizeIs(2));
    }

    // Names sent to one SDK, which can differ between them: the third win is core03 in adjust but
    // core_three_wins in appsflyer.
    std::vector<std::string> Tracked(std::string_view sdk) const { return FieldOf(Journal(sdk, "event"), "name"); }
    std::vector<Json> Predictions() const { return Journal("http", "predict"); }
};

TEST_F(ValueEventsTest, EveryThirdWinSendsACoreEventAcrossARelaunch) {
    Launch();
    // Playing up to level N wins the levels below it: 3 gives two wins, one short of the event,
    // and 5 gives four, which passes it once.
    PlayUpToLevel(3);
    EXPECT_THAT(Events("core_three_wins"), IsEmpty());
    PlayUpToLevel(5);
    ASSERT_THAT(Events("core_three_wins"), SizeIs(1));
    EXPECT_EQ(Events("core_three_wins")[0]["game_win"], 3);
    EXPECT_EQ(Events("core_three_wins")[0]["source"], "core_event_config");
    EXPECT_THAT(Tracked("adjust"), testing::Contains("core03").Times(1));
    EXPECT_THAT(Tracked("appsflyer"), testing::Contains("core_three_wins").Times(1));

    // With the fetch failing, the relaunch gets no fresh rules, yet the win count carries on: the
    // fifth win sends nothing and the sixth sends the event.
    ChangeDevice(R"({"faults": {"remote_config.fetch": {"mode": "fail"}}})");
    Relaunch();
    PlayUpToLevel(6);
    EXPECT_THAT(Events("core_three_wins"), IsEmpty());
    PlayUpToLevel(7);
    EXPECT_THAT(Events("core_three_wins"), SizeIs(1));
}

TEST_F(ValueEventsTest, ImpressionsSendValueAndEcpmEvents) {
    WriteProfile(5);
    Launch();
    WinThreeLevelsWithAds();

    // One interstitial of 0.0065 is below 0.01 and two make 0.013, so the sum crosses the
    // threshold once.
    ASSERT_THAT(Events("ad_value_one_cent"), SizeIs(1));
    const Json value = Events("ad_value_one_cent")[0];
    EXPECT_GE(value["value"], 0.01);
    EXPECT_EQ(value["source"], "user_value_event_config");
    // Both impressions exceed 0.005 and 0.006, yet each event goes out once, carrying the revenue
    // of a single impression and not the sum.
    for (const char* name : {"ecpm_exceed_0_005", "interstitial_ecpm_exceed_0_006"}) {
        ASSERT_THAT(Events(name), SizeIs(1)) << name;
        EXPECT_DOUBLE_EQ(Events(name)[0]["value"], 0.0065);
    }
    EXPECT_THAT(Events("banner_ecpm_exceed_0_0005"), SizeIs(1));
    EXPECT_THAT(Events("ecpm_exceed_0_01"), IsEmpty());

    EXPECT_THAT(Tracked("appsflyer"), testing::Contains("ad_value_one_cent").Times(1));
    EXPECT_THAT(Journal("adjust", "event"), testing::Contains(testing::Truly([&](const Json& event) {
                    return event["name"] == "value1" && event["revenue"] == value["value"];
                })));
    // Threshold events are sent once, but ad revenue is forwarded for each impression, banners
    // included.
    const size_t impressions = Events("interstitial_ad_paid").size() + Events("banner_ad_paid").size();
    EXPECT_THAT(Journal("adjust", "ad_revenue"), SizeIs(impressions));
    EXPECT_THAT(Journal("appsflyer", "ad_revenue"), SizeIs(impressions));
    EXPECT_THAT(Tracked("facebook"), testing::Contains("AdImpression").Times(static_cast<int>(impressions)));
}

TEST_F(ValueEventsTest, ABlockedRegionSendsNoneUntilTheLaunchAfterItsSwitchIsLifted) {
    WriteProfile(5);
    // The remote value is itself a JSON string, hence the nested escaping. This launch still
    // reports the block as True; the lifted switch takes effect at the relaunch.
    Launch(R"({"locale": "fa_IR", "utc_offset_minutes": 210,
               "remote_config": {"lib_ir_block": "{\"ecpm_event_config_block\": \"false\"}"}})");
    WinThreeLevelsWithAds();
    EXPECT_EQ(Events("lib_ir_block").at(0)["ecpm_event_config_block"], "True");
    for (const std::string& name : FieldOf(Journal("firebase", "event"), "name")) {
        EXPECT_THAT(name, testing::Not(testing::ContainsRegex("core_three|_value|ecpm_exceed")));
    }
    EXPECT_THAT(Tracked("adjust"), IsEmpty());
    EXPECT_THAT(Tracked("appsflyer"), IsEmpty());

    Relaunch();
    ReachBoard();
    Wait(6s);
    EXPECT_EQ(Events("lib_ir_block").at(0)["ecpm_event_config_block"], "False");
    EXPECT_THAT(Events("banner_ecpm_exceed_0_0005"), SizeIs(1));
}

TEST_F(ValueEventsTest, APredictionIsRequestedOnceOnDayThreeAndItsWeightsLast) {
    Launch(R"({"prediction": {"answer": {"status": "success", "events_weight": {
                  "core_event_config": [{"event_key": "core_three_wins", "multi_shots_rate": 2}]}}}})");
    // Two wins on the first day, which the request below reports as game_win 2.
    PlayUpToLevel(3);
    EXPECT_THAT(Predictions(), IsEmpty());

    Relaunch(3 * 24h);
    Wait(5s);
    ASSERT_THAT(Predictions(), SizeIs(1));
    const Json request = Predictions()[0];
    EXPECT_EQ(request["path"], "/predict/com.vialto.game");
    EXPECT_EQ(request["body"]["predict_day"], 3);
    ASSERT_THAT(request["body"]["events"], SizeIs(3));
    EXPECT_EQ(request["body"]["events"][0]["custom_event_fields"]["game_win"], 2);

    // An hour later no new request is made, but the stored rate of 2 still applies: the third win
    // sends core_three_wins twice.
    Relaunch(1h);
    PlayUpToLevel(4);
    EXPECT_THAT(Predictions(), IsEmpty());
    EXPECT_THAT(Events("core_three_wins"), SizeIs(2));
}

TEST_F(ValueEventsTest, TheFirstCampaignIsRememberedAcrossARelaunch) {
    Launch(R"({"adjust": {"attribution": {"campaign": "spring"}}})");
    Wait(3s);
    EXPECT_THAT(FieldOf(Events("lib_campaign_user"), "campaign"), ElementsAre("spring"));

    // The new campaign shows up in adjust_deeplink, while lib_campaign_check keeps the first one
    // and lib_campaign_user is not sent again.
    ChangeDevice(R"({"adjust": {"attribution": {"campaign": "summer"}}})");
    Relaunch();
    Wait(3s);
    EXPECT_THAT(FieldOf(Events("adjust_deeplink"), "campaign"), ElementsAre("summer"));
    EXPECT_THAT(FieldOf(Events("lib_campaign_check"), "campaign"), ElementsAre("spring"));
    EXPECT_THAT(Events("lib_campaign_user"), IsEmpty());
}

TEST_F(ValueEventsTest, DamagedRecordsAndRulesThatAnalyticsRefusesAreLoggedAndPlayGoesOn) {
    WriteProfile(5);
    for (const char* file : {"CoreEventRecord", "UserValueRecord", "N_Storage_ECpmRecord", "N_Storage_MixConditions"}) {
        // Cut off in the middle of a key, so none of these records parses as JSON.
        Files::WriteAtomically(DataFolder() / file, "{\"Start");
    }
    // Each entry fails differently: a blank in an event name, a reserved event name, broken JSON,
    // and valid JSON that is just a number.
    const Json remote = {
        {"core_event_config", R"([{"event_name": "no blanks", "event_group": [{"event_name": "game_win"}]}])"},
        {"user_value_event_config", R"([{"event_name": "error", "value_threshold": 0}])"},
        {"user_value_iaap_config", "[[["},
        {"lib_user_value_prediction", "7"}};
    Launch(DumpJson({{"remote_config", remote}}), {"--debug"});
    PlayUpToLevel(6);
    // The messages say that a name may hold only letters, digits and underscores, and that error
    // is a reserved event name.
    EXPECT_THAT(GameLog(), HasSubstr("只能是字母数字下划线组合：no blanks"));
    EXPECT_THAT(GameLog(), HasSubstr("error 为统计事件 eventName 保留字"));
    // An ecpm event still goes out, although its saved record was damaged and rules in other
    // configs were refused.
    EXPECT_THAT(Events("ecpm_exceed_0_01"), SizeIs(1));
}

}  // namespace
}  // namespace vialto::test
