#include "game/shell/ads/ad_manager.hpp"

#include <gmock/gmock.h>

#include "framework/remoteconfig/remote_config_module.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_in_play.hpp"
#include "game/shell/ads/interstitial_cooldown.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using namespace test;
using admux::AdFormat;
using admux::ZenitMediation;

/// Leaves it to the test how an ad ends.
struct HeldAdTool final : IAdTool {
    void SetContext(AdContext given) override { context = std::move(given); }
    int InterstitialLevelLimit() const override { return kInterstitialLevelLimit; }
    void Initialize() override {}
    void RewardWrapper(const std::string&, const std::string&, AdAction reward, AdAction, AdAction showStart,
                       AdAction showFailure) override {
        // The ad counts as started at once, while its ending is kept for later. The unnamed action
        // is dropped, so nothing here may depend on it being called.
        if (showStart) showStart();
        finish = std::move(reward);
        fail = std::move(showFailure);
    }
    void InterstitialWrapper(const std::string&, AdAction action) override { finish = std::move(action); }
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
    bool CanPlayInterRecentAd() override { return true; }

    AdContext context;
    AdAction finish;
    AdAction fail;
};

class AdPlacement : public GameDataTest {
protected:
    AdPlacement() {
        AdManager::Initialize(tool);
        LevelInPlay::Enter(LevelMode::Classic, 7);
    }

    static void Pay(AdFormat format, int64_t micros) {
        // Revenue arrives in millionths: 20'000 micros are booked as 0.02.
        ZenitMediation::Instance().OnAdRevenuePaidEvent().Raise({.adFormat = format, .adValue = {micros}});
    }

    std::shared_ptr<HeldAdTool> tool = std::make_shared<HeldAdTool>();
    const DynamicArchive& booked = GameArchive::Instance().DynamicArchive();
};

TEST_F(AdPlacement, AnInterstitialIsBookedToItsLevelAndContinuesOnce) {
    int continued = 0;
    AdManager::InterstitialTrigger("win", [&] { ++continued; });
    EXPECT_EQ(tool->context.LevelId, 7);
    EXPECT_EQ(tool->context.ActivityName, "classic");
    Pay(AdFormat::Interstitial, 20'000);
    for (int click = 0; click < 3; ++click) ZenitMediation::Instance().OnAdClickedEvent().Raise({});
    Time().Advance(12s);
    tool->finish();
    // A second ending must neither continue the game again nor reopen the placement: the 50'000
    // paid afterwards is not booked, while the banner's 1'000 is, as banners don't depend on a
    // placement.
    tool->finish();
    Pay(AdFormat::Interstitial, 50'000);
    Pay(AdFormat::Banner, 1'000);

    EXPECT_EQ(continued, 1);
    EXPECT_FLOAT_EQ(booked.InterstitialPaidInLevel(), 0.02f);
    EXPECT_FLOAT_EQ(booked.BannerPaidInLevel(), 0.001f);
    EXPECT_EQ(booked.TripleClickCountInLevel(), 1);
    EXPECT_EQ(booked.AdShowTimeInLevel(), 12);
}

TEST_F(AdPlacement, OnlyRewardsOfAClassicLevelAreBooked) {
    // Each of the first three rows breaks one condition: the scene, the mode, or being out of the
    // home screen. The row that books comes last, so its state also serves the failed ad after the
    // loop.
    const struct {
        const char* scene;
        LevelMode mode;
        bool inHome;
        int booked;
    } cases[] = {
        {"skin", LevelMode::Classic, false, 0},
        {"tube", LevelMode::Special, false, 0},
        {"coin_pop", LevelMode::Classic, true, 0},
        {"undo", LevelMode::Classic, false, 1},
    };
    for (const auto& c : cases) {
        LevelInPlay::Enter(c.mode, 7);
        AdManager::InHome = c.inHome;
        AdManager::TriggerReward(c.scene, "", {});
        Pay(AdFormat::Reward, 30'000);
        tool->finish();
        EXPECT_EQ(booked.RewardCountInLevel(), c.booked) << c.scene;
        EXPECT_EQ(booked.RewardPaidCountInLevel(), c.booked) << c.scene;
    }
    AdManager::TriggerReward("undo", "", {});
    tool->fail();
    EXPECT_EQ(booked.RewardCountInLevel(), 1);
}

TEST_F(AdPlacement, TheDebugSwitchRewardsWithoutAskingTheTool) {
    AdManager::DebugNoAd = true;
    int continued = 0;
    AdManager::TriggerReward("undo", "", [&] { ++continued; }, [] { ADD_FAILURE(); });
    AdManager::InterstitialTrigger("win", [&] { ++continued; });
    EXPECT_EQ(continued, 2);
    // An empty callback shows that the tool was never asked, although both placements continued.
    EXPECT_FALSE(tool->finish);
}

TEST_F(AdPlacement, TheCooldownFollowsTheRemoteValueUnlessThatIsNoNumber) {
    StartPhone(R"({"remote_config": {"inter_cd": "5"}})");
    nimbra::GameContext::Register<nimbra::RemoteConfigModule>().Init();
    RunFor(2s);
    InterstitialCooldown cooldown;
    EXPECT_TRUE(cooldown.IsOver());
    cooldown.Restart();
    // The limit itself counts as over: 4999 ms is too early for a value of 5 seconds, 5000 ms is
    // enough.
    Time().Advance(4999ms);
    EXPECT_FALSE(cooldown.IsOver());
    Time().Advance(1ms);
    EXPECT_TRUE(cooldown.IsOver());

    ChangeDevice(R"({"remote_config": {"inter_cd": "a minute"}})");
    RunFor(2s);
    EXPECT_FALSE(cooldown.IsOver());
    // The cooldown was not restarted, so the 5 s from before, 2 s of frames and these 53 s make 60
    // s, by which the fallback has run out.
    Time().Advance(53s);
    EXPECT_TRUE(cooldown.IsOver());
}

}  // namespace
}  // namespace vialto::game
