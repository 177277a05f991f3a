/*
 * Exercises the public events and the request types beneath them. The fixture subscribes to four
 * facade events and turns each into a line of text, which the tests compare after loading real ads
 * or raising events by hand. The rest looks at what a request or trigger copies when it is
 * created, what it merely refers to, and when two requests are given the same native client.
 */
#include <gmock/gmock.h>

#include "base/task_tools.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/core/results.hpp"
#include "mediation/storage/database_handler.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class Loader final : public AbsAdLoader {
public:
    explicit Loader(AdFormat format) : AbsAdLoader(format, "p") {}
};

class FacadeTest : public MediationTest {
protected:
    FacadeTest() {
        Listen(Facade().OnAdLoadedEvent(), "loaded");
        Listen(Facade().OnWinnerAdLoadedEvent(), "winner");
        Listen(Facade().OnAdClickedEvent(), "clicked");
        Listen(Facade().OnAdRevenuePaidEvent(), "paid");
    }

    static ZenitMediation& Facade() { return ZenitMediation::Instance(); }

    // Turns the callback style of loading into a plain return value by waiting for the session's
    // result. "CallByUser" is set so that the scene "undo" is kept and can be seen in the events.
    static std::shared_ptr<IMediationAd> LoadReward(const std::string& placement) {
        return Finish(FromCallback<std::shared_ptr<IMediationAd>>([&](auto done) {
            Mediation::Instance().LoadReward(
                "undo", placement, [](const auto&) {},
                [done](const SessionResult& result) { done.SetResult(result.GetResult()); }, {{"CallByUser", true}});
        }));
    }

    // Raises both events for the ad and returns what got through, emptying the list so the next
    // call starts afresh.
    std::vector<std::string> Announce(const IMediationAd& ad) {
        ZenitMediation::AdLoadedEvent(ad);
        ZenitMediation::WinnerAdLoadedEvent(ad);
        return Heard();
    }

    /// As "event unit micros scene network-id network-name".
    std::vector<std::string> Heard() { return std::exchange(_heard, {}); }

private:
    void Listen(AdEvent& event, const std::string& name) {
        _listening.push_back(event.Subscribe([this, name](const AdInfo& ad) {
            _heard.push_back(fmt::format("{} {} {} {} {} {}", name, ad.unitId, ad.adValue.value,
                                         ad.placementName.value_or("-"), ad.networkId, ad.networkName.value_or("-")));
        }));
    }

    std::vector<std::string> _heard;
    // Declared after _heard and so destroyed before it: no listener can write into a list that is
    // already gone.
    std::vector<Subscription> _listening;
};

TEST_F(FacadeTest, AnAdIsAnnouncedWithTheNetworkThatServedItAndRecordedOnce) {
    ScriptUnits(R"({"*": {"price": 2.5}, "max": {"network_name": "Google AdMob"}, "odd": {"network_name": "Odd"}})");
    StartLibrary({AdPlacement("max", AdFormat::Reward, {AdUnit(Platform::Applovin, "max")}),
                  AdPlacement("odd", AdFormat::Reward, {AdUnit(Platform::Applovin, "odd")}),
                  AdPlacement("bid", AdFormat::Reward, {AdUnit(Platform::Facebook, "bid")})});

    const auto ad = LoadReward("max");
    // The unit belongs to Applovin, but the event names the network that filled it: "Google AdMob"
    // maps to 50002. A price of 2.5 is announced as 2500 micros.
    EXPECT_THAT(Announce(*ad),
                ElementsAre("loaded max 2500 undo 50002 Google AdMob", "winner max 2500 undo 50002 Google AdMob"));
    // The first ad was never shown, so loading again returns it, and an ad already announced stays
    // silent.
    EXPECT_THAT(Announce(*LoadReward("max")), IsEmpty()) << "The same native ad again";
    // A name that maps to no known network is passed on, with the id 50027 of Applovin itself.
    EXPECT_EQ(Announce(*LoadReward("odd")).at(0), "loaded odd 2500 undo 50027 Odd");
    EXPECT_THAT(Announce(*LoadReward("bid")), ElementsAre("loaded bid 0 undo 50001 -"));
    ZenitMediation::AdClickedEvent(*ad);
    // A click is reported even though the ad was announced before, but without a scene, since
    // nothing has been shown from one.
    EXPECT_THAT(Heard(), ElementsAre("clicked max 2500 - 50002 Google AdMob"));

    const auto fills = Finish(DatabaseHandler::GetInstance().QueryAsync<AdFillRecord>("SELECT * FROM AdFillRecord"));
    // Four loads leave three rows, because the repeated ad isn't recorded twice. The row keeps
    // Applovin as its platform, not the network that served the ad, and the price as 2.5 instead
    // of micros.
    ASSERT_EQ(fills.size(), 3U);
    EXPECT_EQ(fills[0], (AdFillRecord{1, ad->ReqParam()->requestKey, AdFormat::Reward, "max", Platform::Applovin, "max",
                                      2.5, ad->GetCreatedTime()}));
}

TEST_F(FacadeTest, InTestModeAPaymentIsAtLeastTenCents) {
    StartPhone("{}", Package::Debug);
    // The extras are read leniently: the number 7 becomes the text "7", and with a null id the
    // network is found by its name.
    const auto extras = ExtraParams::Parse(R"({"placement_name": 7, "network_name": "Pangle", "network_id": null})");
    AdValue small{1234, "USD"};
    AdValue large{100'001, "USD"};
    ZenitMediation::AdPaidEvent("a", AdFormat::Reward, Platform::Applovin, small, extras);
    ZenitMediation::AdPaidEvent("b", AdFormat::Banner, Platform::Adx, large, std::nullopt);
    EXPECT_THAT(Heard(), ElementsAre("paid a 100000 7 50043 Pangle", "paid b 100001 - 50025 -"));
    // The floor is written back into the caller's value: 1234 micros become 100000, which is 0.10
    // USD, while 100001 is already above it and stays.
    EXPECT_EQ(small.value, 100'000);
    EXPECT_FALSE(ExtraParams::Parse("{broken"));
}

TEST_F(FacadeTest, ARequestKeepsWhatWasInForceAndNamesItsSceneOnlyForTheUser) {
    MediationApiImpl& api = Mediation::Instance().ApiImpl();
    api.SetSessionData({AdPlacement("p", AdFormat::Reward, {AdUnit(Platform::Adx, "a"), AdUnit(Platform::Admob, "b")})},
                       {.adx_switch = "on"});
    EXPECT_EQ(api.FindAppKeyForPlatform(Platform::Admob), "app-Admob");
    RequestParameter request(AdFormat::Reward, "undo", "p");
    // Emptying the session after the request was built shows that the request holds its own copy
    // of the placement and the global settings.
    api.SetSessionData({}, {});
    // The index is the unit's position in its placement, so "b", the second of two, gets 1.
    EXPECT_EQ(request.controller.ad.at(1).index, 1);
    EXPECT_EQ(request.adsGlobalConfig.GetAdxSwitch(), AdxSwitch::ON);

    request.MergeExtraParams({{"CallByUser", true}});
    EXPECT_EQ(request.GetScene(), "undo");
    // Just a real boolean counts as a call by the user; the text "true" does not, and the scene
    // turns into "cache".
    request.MergeExtraParams({{"CallByUser", std::string("true")}});
    EXPECT_EQ(request.GetScene(), "cache");

    const BannerRequestParameter banner("", "p", AdPosition::Top, AdSize::Banner);
    EXPECT_EQ(banner.AdFormatToKey(), "banner_320_50");
    EXPECT_THAT(banner.requestKey, testing::MatchesRegex("[0-9A-F]{32}"));
    // Keys are made per request, so two requests for the same placement "p" still differ.
    EXPECT_NE(banner.requestKey, request.requestKey);
}

TEST_F(FacadeTest, OnlySingleAdRequestsOfOneKeyShareAClient) {
    ApplovinPlatformClient network;
    const AdParameter unit(&network, "u", AdUnit(Platform::Applovin, "u"));
    const auto fullscreen = [&](AdFormat format) { return network.CreateAdClient({format, "", ""}, unit); };
    const auto banner = [&](AdSize size) {
        return network.CreateAdClient(BannerRequestParameter("", "", AdPosition::Top, size), unit);
    };
    // Two rewarded requests get one client between them, whereas two interstitial requests get one
    // each. An unknown format yields null and doesn't throw.
    EXPECT_EQ(fullscreen(AdFormat::Reward), fullscreen(AdFormat::Reward));
    EXPECT_NE(fullscreen(AdFormat::Interstitial), fullscreen(AdFormat::Interstitial));
    EXPECT_EQ(fullscreen(AdFormat::UnKnown), nullptr);
    // Banners of different sizes can't share a client, and a size the network doesn't offer, such
    // as 320 by 100, is refused with an exception.
    EXPECT_NE(banner(AdSize::Banner), banner(AdSize::MediumRectangle));
    EXPECT_THROW(banner({320, 100}), std::invalid_argument);
}

TEST_F(FacadeTest, AFullscreenTriggerCopiesTheContextAndABannersFollowsIt) {
    // Pairs each format with the level expected in the trigger: 1 is the value when it was made, 2
    // the value set afterwards.
    for (const auto& [format, level] : {std::pair(AdFormat::Reward, 1), std::pair(AdFormat::Banner, 2)}) {
        Loader loader(format);
        loader.GetLocalExtraParams().LevelId(1).LevelStartConfig(std::string(150, 'x'));
        const TriggerData trigger(loader, "win");
        // Changed after the trigger exists: the rewarded trigger has its own copy and still says
        // 1, while the banner's shares the loader's context and says 2.
        loader.GetLocalExtraParams().LevelId(2);
        // Analytics receive the start config cut to 100 of its 150 characters.
        EXPECT_EQ(trigger.localExtraParams->BuildDataForAnalytics(),
                  (nimbra::EventParameters{{"levelid", level}, {"level_start_config", std::string(100, 'x')}}));
    }
}

}  // namespace
}  // namespace vialto::admux
