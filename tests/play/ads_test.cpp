/*
 * Plays the game through its interstitials, rewarded ads and banner, and through the privacy
 * questions that come before them. A case prepares the data folder, launches with a JSON
 * description of the device, and then compares the screen with the events and the journal of
 * plug-in calls. Files in the data folder have to be written before the launch that is to read
 * them. Events and journal start anew with a launch, so an empty list after a relaunch speaks for
 * that launch alone.
 */
#include <gmock/gmock.h>

#include "base/files.hpp"
#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class AdsTest : public LevelTest {
protected:
    /// Starts at that level, with enough time gone by for an interstitial.
    void StartAtLevel(int number, std::string_view device = "{}") {
        WriteProfile(number);
        Launch(device);
        ReachBoard();
        Wait(6s);
    }

    void JoinKilledAdRecovery() const {
        // Stores a group that is already assigned, so the case does not hang on a draw. It has to
        // be there before the game first starts.
        Files::WriteAtomically(DataFolder() / "ObjectFiles/pkg_exp_ad_killed_v1.json",
                               R"({"id":12,"experimentName":"ad_killed_v1","forceGroup":0,"group":2,"weights":[1,1]})");
    }

    void WaitForFullscreenAd() { WaitForButton("ad_click"); }

    /// Makes a move and tries to take it back. False if the game goes for an ad instead.
    bool CanUndo() {
        // Compares the whole board from before the move with the one two seconds after the tap.
        // When an ad comes instead, the move stays on the board, and callers can go on from there.
        const std::vector<std::string> before = Tubes();
        Move(0, before.size() - 1);
        Tap("undo");
        Wait(2s);
        return Tubes() == before;
    }

    // A successful round ends on the board it began with, so the same move can be repeated five
    // times. A failed ASSERT leaves only this function, not the test that called it.
    void SpendUndos() {
        constexpr int kUndosOfANewPlayer = 5;
        for (int spent = 0; spent < kUndosOfANewPlayer; ++spent) ASSERT_TRUE(CanUndo());
    }
};

TEST_F(AdsTest, TheFirstInterstitialFollowsLevelFiveAndTheNextWaitsOutTheCooldown) {
    StartAtLevel(4);
    EXPECT_TRUE(HasButton("ad_banner"));
    // Wins level 4, which must not bring an ad yet.
    PlayUpToLevel(5);
    EXPECT_THAT(Events("interstitial_ad_trigger"), IsEmpty());

    WinLevel();
    WaitForFullscreenAd();
    // The victory panel is held back until the ad is closed.
    EXPECT_FALSE(HasPanel("Victory"));
    Tap("close");
    WaitForPanel("Victory");
    EXPECT_TRUE(HasButton("ad_banner"));
    const Json paid = Events("interstitial_ad_paid").at(0);
    EXPECT_EQ(paid["impression_scene"], "win");
    EXPECT_EQ(paid["activity_name"], "classic");
    EXPECT_EQ(paid["revenue"], 6500);

    // Wins level 6 right after the first ad, within the cooldown, so the count stays at one.
    PlayUpToLevel(7);
    EXPECT_THAT(Events("interstitial_ad_trigger"), SizeIs(1));
    Wait(60s);
    PlayUpToLevel(8);
    // The win of level 7 brings the second ad. PlayUpToLevel has closed it by the time level 8 is
    // reached, so two are counted though the test itself closed one.
    EXPECT_THAT(Events("interstitial_ad_closed"), SizeIs(2));
}

TEST_F(AdsTest, UndosAreGrantedOnlyForAnAdWatchedToItsEnd) {
    StartAtLevel(5);
    SpendUndos();
    EXPECT_EQ(Seen()["mode"], "Classic");
    Tap("undo");
    EXPECT_THAT(Seen()["covers"], ElementsAre("ad_loading")) << "from the moment the ad is asked for";
    WaitForFullscreenAd();
    EXPECT_THAT(Seen()["covers"], Contains("fullscreen_ad"));
    // Closed before its end, so the ad must grant nothing: the toast shows and the cover goes.
    Tap("close");
    WaitUntil("the toast", [this] { return Shows("Ads not ready"); });
    EXPECT_THAT(Seen()["covers"], IsEmpty());
    // Makes a move that stays on the board, because the tap on undo asks for a second ad. That ad
    // is the one waited for next.
    ASSERT_FALSE(CanUndo());

    WaitForFullscreenAd();
    Wait(6s);
    Tap("close");
    Wait(1s);
    // Uses one of the granted undos on the move left standing above, which empties the last tube
    // again.
    Tap("undo");
    Wait(2s);
    EXPECT_EQ(Tubes().back(), "") << "the move has been taken back";
    EXPECT_THAT(Events("reward_ad_show"), SizeIs(2));
}

// The name becomes the end of a test's name, so it has to be unique and may hold only letters,
// digits and underscores. The device is the JSON passed to Launch.
struct Trouble {
    const char* name;
    const char* device;
};

class AdsInTroubleTest : public AdsTest, public testing::WithParamInterface<Trouble> {};

TEST_P(AdsInTroubleTest, PlayGoesOn) {
    StartAtLevel(5, GetParam().device);
    SpendUndos();
    Tap("undo");
    // The toast has to come even where the plug-in never answers, so the wait for an ad must end
    // by itself within the 12 seconds.
    WaitUntil("the toast", [this] { return Shows("Ads not ready"); }, 12s);
    PlayUpToLevel(6);
    // Winning level 5 still asks for an interstitial, but none is shown and level 6 is reached all
    // the same.
    EXPECT_THAT(Events("interstitial_ad_trigger"), SizeIs(1));
    EXPECT_THAT(Events("interstitial_ad_impression"), IsEmpty());
}

// The empty first argument leaves out the prefix, and the lambda supplies the ending, as in
// AdsInTroubleTest.PlayGoesOn/Offline.
INSTANTIATE_TEST_SUITE_P(, AdsInTroubleTest,
                         testing::Values(Trouble{"NoFill", R"({"ads": {"units": {"*": {"load": "fail"}}}})"},
                                         Trouble{"Offline", R"({"online": false})"},
                                         Trouble{"SilentPlugin", R"({"faults": {"ads": {"mode": "silent"}}})"},
                                         Trouble{"SilentConsent", R"({"faults": {"consent": {"mode": "silent"}}})"},
                                         Trouble{"SilentShow", R"({"faults": {"ads.show": {"mode": "silent"}}})"},
                                         Trouble{"ShowFails", R"({"ads": {"units": {"*": {"show": "fail"}}}})"}),
                         [](const auto& each) { return each.param.name; });

TEST_F(AdsTest, ThePluginKnowsThePlayersPrivacyBeforeItStartsAtEveryLaunch) {
    Launch();
    Tap("accept");
    // The policy is accepted once, before the loop, so launches 2 and 3 have to pass on what was
    // saved.
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        WaitUntil("the plug-in's start", [this] { return !Journal("ads", "initialize").empty(); });
        std::vector<std::string> told;
        for (const Json& line : Journal("ads")) {
            // Stops at the start of the plug-in, so a setting that is told later does not count.
            if (line["call"] == "initialize") break;
            if (line["call"] == "setting") told.push_back(line["key"]);
        }
        EXPECT_THAT(told, testing::IsSupersetOf({"key_ump_consent_status", "key_privacy_refused",
                                                 "key_do_not_sell_region", "key_placement_ids_50027"}));
        Relaunch();
    }
}

TEST_F(AdsTest, ANetworkThatNeverAnswersIsLeftOutAndTheOthersServeAds) {
    WriteProfile(4);
    Launch(R"({"ads": {"networks": {"applovin": {"start": "silent"}}}})");
    ReachBoard();
    // The long limit leaves room for the start to go on without the network that stays silent.
    WaitForButton("ad_banner", 40s);
    const Json report = Events("lib_mediation_initialize").at(0);
    EXPECT_EQ(report["init_success_50027"], "false");
    // One network's failure must not turn the whole start into a failure.
    EXPECT_EQ(report["success"], "true");
    for (const Json& load : Journal("ads", "load")) EXPECT_NE(load["network"], "applovin");
}

TEST_F(AdsTest, AWinSurvivesTheAppBeingKilledDuringItsAd) {
    JoinKilledAdRecovery();
    StartAtLevel(5);
    WinLevel();
    WaitForFullscreenAd();
    Wait(11s);
    Send("pause");
    Kill();

    Relaunch();
    WaitForPanel("Victory");
    // The killed launch had not moved on from level 5. Its victory is shown now without asking for
    // another ad, and going on from it leads to level 6.
    EXPECT_EQ(Seen()["level"], 5);
    EXPECT_EQ(Events("lib_fullscreen_ad_killed").at(0)["impression_scene"], "win");
    EXPECT_THAT(Events("interstitial_ad_trigger"), IsEmpty());
    ReachBoard();
    EXPECT_EQ(Seen()["level"], 6);

    // The recovery is used up: another launch begins at home and reports no killed ad.
    Relaunch();
    WaitForPanel("Home");
    EXPECT_THAT(Events("lib_fullscreen_ad_killed"), IsEmpty());
}

TEST_F(AdsTest, ATesterSwitchesToSimulatedAdsFromTheNextLaunchOn) {
    WriteProfile(5);
    Launch(R"({"ads": {"commands": [{"command": "kx://cmd/change_ad_monitor_mode?type=1", "after": 5}]}})",
           {"--debug"});
    ReachBoard();
    // The device sends its command with a delay of 5, so the wait lets it arrive before the
    // relaunch.
    Wait(6s);
    Files::WriteAtomically(DataFolder() / "_monitor_config_m.json",
                           Files::Read(Files::ProgramFolder() / "assets/../docs/samples/_monitor_config_m.json"));

    Relaunch();
    ReachBoard();
    WaitForButton("BannerView");
    SpendUndos();
    Tap("undo");
    WaitUntil("the page's last tip", [this] { return Shows("点击右上角关闭"); }, 10s);
    Tap("CloseButton");
    Wait(1s);
    EXPECT_TRUE(CanUndo());
    EXPECT_THAT(Journal("ads", "load"), IsEmpty()) << "no network is asked";
}

TEST_F(AdsTest, InEuropeAdsWaitForConsentWhichIsAskedOnce) {
    WriteProfile(5);
    Launch(R"({"consent": {"region": "eea"}})");
    Tap("accept");
    WaitForButton("manage");
    // Time enough for a start that did not wait for the form to show up in the journal.
    Wait(5s);
    EXPECT_THAT(Journal("ads", "initialize"), IsEmpty());
    // This button belongs to the consent form, while the accept tapped before was the policy
    // page's.
    Tap("accept");
    WaitForButton("ad_banner");

    Relaunch();
    WaitForButton("ad_banner");
    EXPECT_EQ(Events("UMP_status_app_open").at(0)["last_consent"], 3);
    EXPECT_THAT(Journal("consent", "form"), IsEmpty());
}

TEST_F(AdsTest, TheAnswerToTheConsentFormBecomesTheConsentOfAnalyticsAtEveryLaunch) {
    Launch(R"({"consent": {"region": "eea"}})");
    Tap("accept");
    Tap("manage");
    EXPECT_THAT(Journal("firebase", "consent"), IsEmpty());
    for (const char* button : {"storage", "partners", "confirm"}) Tap(button);

    const Json storageAlone = {{"AdStorage", "Granted"},
                               {"AnalyticsStorage", "Granted"},
                               {"AdUserData", "Denied"},
                               {"AdPersonalization", "Denied"}};
    // Partners are switched as well, yet only the two storage types may come out as granted.
    Wait(5s);
    EXPECT_EQ(Journal("firebase", "consent").at(0)["types"], storageAlone);

    Relaunch();
    Wait(5s);
    EXPECT_EQ(Journal("firebase", "consent").at(0)["types"], storageAlone);
}

}  // namespace
}  // namespace vialto::test
