/*
 * Checks what passes between the typed helpers and the plug-in, where settings travel as text
 * under a group and a key. Several tests write on one side and read on the other, so both the
 * stored form and the handling of bad text are pinned down. Others cover facts read from the
 * device, the user's pseudo id, which arrives some time after it is asked for, and the ids that
 * test mode puts in place of real ones.
 */
#include <gmock/gmock.h>

#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "mediation/api/local_extra_params.hpp"
#include "mediation/bridge/app_info.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/bridge/platform_extension.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/config/mediation_settings.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::IsEmpty;

using PluginSettingsTest = MediationTest;

TEST_F(PluginSettingsTest, WhatIsMissingOrUnreadableReadsAsZero) {
    using Margins = PluginManagerHelper::VerticalMargins;
    EXPECT_EQ(PluginManagerHelper::GetVerticalMargins(AdSize::Banner), Margins());
    EXPECT_FALSE(PluginManagerHelper::AdaptiveBanner());
    EXPECT_EQ(PluginManagerHelper::GetAdaptiveBannerHeightInPx(), 0);

    PluginManagerHelper::SetVerticalMargins(AdSize::Banner, 12, 34);
    PluginManagerHelper::SetAdaptiveBanner(true);
    // Four numbers are stored under the banner's size, with the top margin second and the bottom
    // margin fourth.
    EXPECT_EQ(Plugin().Plugin_GetExtraParameter("banner_margins", "320_50"), "0,12,0,34");
    EXPECT_EQ(PluginManagerHelper::GetVerticalMargins(AdSize::Banner), Margins({12, 34}));
    EXPECT_TRUE(PluginManagerHelper::AdaptiveBanner());

    // A text that stops early still gives what it has: "0,5" yields a top margin of 5 and a bottom
    // margin of 0.
    Plugin().Plugin_SetExtraParameter("banner_margins", "320_50", "0,5");
    EXPECT_EQ(PluginManagerHelper::GetVerticalMargins(AdSize::Banner), Margins({5, 0}));
    // The plug-in holds milliseconds and the helper returns whole seconds, rounded down, so 1999
    // reads as 1. Empty or non-numeric text reads as 0.
    for (const auto& [text, seconds] : {std::pair("1999", 1), std::pair("", 0), std::pair("soon", 0)}) {
        Plugin().Plugin_SetExtraParameter("configuration", "app_resumed_time", text);
        EXPECT_EQ(PluginManagerHelper::GetAppResumedTime(), seconds) << text;
    }
}

TEST_F(PluginSettingsTest, TheResumeTimeIsThatOfTheLaunchAndThenOfEachReturn) {
    const int64_t launch = Clock::UnixSeconds();
    ThePhone().lifeCycle.SetMinimised(true);
    Time().Advance(100s);
    // Time spent in the background doesn't move the value; it changes on the return, and then to
    // the moment of that return.
    EXPECT_EQ(PluginManagerHelper::GetAppResumedTime(), launch);
    ThePhone().lifeCycle.SetMinimised(false);
    EXPECT_EQ(PluginManagerHelper::GetAppResumedTime(), launch + 100);
}

TEST_F(PluginSettingsTest, SettingsWithNothingToSayAreNotWritten) {
    PluginManagerHelper::SetUmpConsentStatus(platform::ConsentStatus::Obtained);
    PluginManagerHelper::SetTpxStrategy();
    PluginManagerHelper::SetMaxAdxMockInfo(std::nullopt);
    // A TradPlus config needs both an app id and some unit ids: a blank id with a filled list is
    // dropped, and so is "app" with an empty list.
    PluginManagerHelper::SetTradPlusConfig({" ", {{"1", {"id"}}}});
    PluginManagerHelper::SetTradPlusConfig({"app", {{"1", {}}}});
    EXPECT_THAT(Journal("ads", "setting"), IsEmpty());
}

TEST_F(PluginSettingsTest, DeviceFactsMayBeNumbersTextsOrJunk) {
    // Types are converted where the whole text fits: the number 7 becomes "7" and "34" becomes 34,
    // but "34.0" is no whole number and gives 0. The install time doesn't fit into 32 bits.
    const DeviceMirror mirror = DeviceMirror::Parse(
        R"({"device_model": 7, "device_vcode": "34", "app_vcode": "34.0", "app_first_install_time": 5000000000})");
    EXPECT_EQ(mirror.deviceModel, "7");
    EXPECT_EQ(mirror.deviceVCode, 34);
    EXPECT_EQ(mirror.appVCode, 0);
    EXPECT_EQ(mirror.appFirstInstallTime, 5'000'000'000);
    // The last two are valid JSON but not objects; they too leave the fields at their defaults
    // instead of throwing.
    for (const char* junk : {"", "{", "null", "[1]"}) EXPECT_EQ(DeviceMirror::Parse(junk).deviceModel, "");
}

TEST_F(PluginSettingsTest, ThePseudoIdIsAskedForUntilItHasArrivedOnce) {
    StartPhone(R"({"online": false})");
    EXPECT_EQ(AppInfo::GetUserPseudoId(), "");
    RunFor(2s);
    ChangeDevice(R"({"online": true, "network": "mobile"})");
    // Still empty, because the call returns what is stored and the answer to its request comes
    // later. The earlier request failed offline, so this one has to ask again.
    EXPECT_EQ(AppInfo::GetUserPseudoId(), "");
    RunFor(2s);
    const std::string id = AdPrefs::UserPseudoId();
    ASSERT_NE(id, "");

    LocalExtraParams context;
    context.RankId(2).ActivityName("classic").LevelStartConfig("not sent");
    // The level start config set above is left out of the custom data, and the network state is
    // that of the changed device.
    EXPECT_EQ(ApplovinPlatformClient::GetMaxCustomData(context),
              R"({"activity_name":"classic","rank_lid":2,"user_pseudo_id":")" + id + R"(","version":")" +
                  AppInfo::GetAppVersionName() + R"(","lib_net_status":"Mobile"})");
    RunFor(1s);
    // One request failed and one succeeded. The custom data read the id after that without asking
    // a third time.
    EXPECT_EQ(Journal("installations").size(), 2U);
}

TEST_F(PluginSettingsTest, TestModeSwapsIdsWhereANetworkHasTestOnes) {
    StartPhone("{}", Package::Debug);
    // One entry passes as supported: 50001 names an iOS version alone, and 50036 and 0 are left
    // out despite their Android version. The remaining 50002 has its key "g" replaced by the test
    // one.
    const MediationSettings settings = MediationSettings::Retrieve(R"({"platforms": [
        {"platformId": 50036, "androidVersionName": "1"}, {"platformId": 0, "androidVersionName": "1"},
        {"platformId": 50001, "iosVersionName": "1", "metaKeys": {"android": "f"}},
        {"platformId": 50002, "androidVersionName": "1", "metaKeys": {"android": "g"}}]})",
                                                                   true);
    ASSERT_EQ(settings.SupportedRuntimePlatforms().size(), 1U);
    EXPECT_EQ(settings.SupportedRuntimePlatforms()[0].GetAppKey(), "sample-app-android");
    // An unsupported platform can still be looked up, and Facebook keeps its own key "f" even in
    // test mode.
    EXPECT_EQ(settings.SearchPlatform(Platform::Facebook).GetAppKey(), "f");
    EXPECT_EQ(MediationSettings::Retrieve(" ", false).userTrackingUsageDescriptions.size(), 8U);

    const auto testUnit = [](Platform network, AdFormat format) {
        return PlatformExtension::GetPlatformClient(network).GetTestUnitId(format, "u");
    };
    // Facebook puts a marker before the real unit id, Admob replaces the id entirely, and Adx has
    // no test unit and returns "u" unchanged.
    EXPECT_EQ(testUnit(Platform::Facebook, AdFormat::Interstitial), "IMG_16_9_APP_INSTALL#u");
    EXPECT_EQ(testUnit(Platform::Facebook, AdFormat::Reward), "VID_HD_9_16_39S_APP_INSTALL#u");
    EXPECT_EQ(testUnit(Platform::Admob, AdFormat::Banner), "sample-unit-banner");
    EXPECT_EQ(testUnit(Platform::Adx, AdFormat::Banner), "u");
    EXPECT_NE(testUnit(Platform::Applovin, AdFormat::Banner), testUnit(Platform::Applovin, AdFormat::Reward));
    // Unknown formats and platforms throw instead of falling back to some default id, and the
    // exception type differs between the lookups.
    EXPECT_THROW(testUnit(Platform::Admob, AdFormat::UnKnown), std::out_of_range);
    EXPECT_THROW(testUnit(Platform::CoreFramework, AdFormat::Banner), std::invalid_argument);
    EXPECT_THROW(PlatformExtension::IsInitSucceedRequired(Platform::CoreFramework), std::out_of_range);
}

}  // namespace
}  // namespace vialto::admux
