/*
 * Checks how published remote values take effect: the Tpx flag stays fixed during a run while its
 * cached copy follows the server, and sample rates turn switches in the plug-in on or off. Start
 * boots the framework and completes the first fetch; Publish then changes a value and gives the
 * update time to arrive.
 */
#include <gmock/gmock.h>

#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "mediation/config/kx_remote_config.hpp"
#include "mediation/storage/prefs.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;

class RemoteValuesTest : public MediationTest {
protected:
    void Publish(const std::string& key, const Json& value) {
        ChangeDevice(DumpJson({{"remote_config", {{key, value}}}}));
        RunFor(2s);
    }

    void Start() {
        BootFramework();
        Finish(KXRemoteConfig::Init());
    }

    static std::string Switches() {
        const auto of = [](const std::string& key) {
            // Gives "unset" for a switch never written, so a written "False" can be told apart
            // from no sampler at all.
            return Plugin().Plugin_GetExtraParameter("configuration", "key_sample_" + key).value_or("unset");
        };
        return of("ad_load_latency") + " " + of("tp_adx");
    }
};

TEST_F(RemoteValuesTest, TheTpxFlagIsFixedForTheRunAndCopiedForTheNext) {
    StartPhone(R"({"remote_config": {"lib_kx_tpx_enabled": "true"}})");
    // Asked before the fetch, the flag has no cached copy to read. That answer holds after the
    // fetch as well, although "true" is cached by then.
    EXPECT_EQ(KXRemoteConfig::IsTpxEnable(), std::nullopt);
    Start();
    int changes = 0;
    const Subscription listening = KXRemoteConfig::ConfigChangedEvent([&] { ++changes; });
    // Subscribing after a completed fetch calls the listener at once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(KXRemoteConfig::IsTpxEnable(), std::nullopt);
    EXPECT_EQ(KXRemoteConfig::GetRemoteConfigCache("lib_kx_tpx_enabled"), "true");

    // Null withdraws the key, and the cached copy goes with it.
    Publish("lib_kx_tpx_enabled", nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(KXRemoteConfig::GetRemoteConfigCache("lib_kx_tpx_enabled"), std::nullopt);
}

TEST_F(RemoteValuesTest, ARateSwitchesASampleOnFromTheInstallsThresholdUp) {
    // Set before the start so that the result doesn't depend on the install's own threshold.
    PrefsManager().SetFloat("lib_kx_sample_threshold", 0.5f);
    Start();
    EXPECT_EQ(Switches(), "False False");

    // A switch is on for a number from the threshold up to 1: with 0.5, a rate of 0.49 is off and
    // 0.5 is on. The rate 1.1, the text "1" and a list count as off, and the last row also shows
    // that earlier switches are cleared.
    const std::pair<const char*, const char*> ratesAndSwitches[] = {
        {R"({"ad_load_latency": 1})", "True False"},
        {R"({"ad_load_latency": 0.49, "tp_adx": 0.5})", "False True"},
        {R"({"ad_load_latency": 1.1, "tp_adx": "1"})", "False False"},
        {R"({"ad_load_latency": 1, "tp_adx": 1})", "True True"},
        {"[1]", "False False"},
    };
    for (const auto& [rates, switches] : ratesAndSwitches) {
        Publish("lib_kx_sample_rate", rates);
        EXPECT_EQ(Switches(), switches) << rates;
    }
}

TEST_F(RemoteValuesTest, AFailedFetchStillStartsTheSampler) {
    StartPhone(R"({"online": false, "remote_config": {"lib_kx_sample_rate": "{\"tp_adx\": 1}"}})");
    Start();
    EXPECT_EQ(Switches(), "False False");
}

}  // namespace
}  // namespace vialto::admux
