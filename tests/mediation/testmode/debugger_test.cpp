/*
 * Drives the debugging tools of the ad library through text commands, a configuration file on the
 * phone and the launch address. In a debug package a command can change the monitor mode, reload
 * the configuration file or hold back the loads of one placement. The effects are read from the
 * mediation singleton, the journal of preference writes and the gate that loads wait at. Commands
 * and files act on state shared by the whole library, so what is set before StartLibrary decides
 * what it starts with.
 */
#include <gmock/gmock.h>

#include "base/files.hpp"
#include "base/task_tools.hpp"
#include "mediation/bridge/command_bridge.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/core/results.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/testmode/ad_templates.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using Gate = MediationDebugger::PlacementRequestStateControl;

class DebuggerTest : public MediationTest {
protected:
    static CommandBridge::Reply Command(const std::string& text) {
        return CommandBridge::ExecuteCmdFromNative("kx://cmd/" + text);
    }

    // Writes to the path the library itself reads from, so a test can place the file before the
    // start or swap it while the library runs.
    static void PlaceMonitorFile(std::string_view text) {
        Files::WriteAtomically(Mediation::PhoneMonitorConfigFilePath(), text);
    }

    static std::string SampleMonitorFile() {
        // The canonical path follows symbolic links. Where "assets" is a link, its parent is then
        // the folder it really lies in, which must also hold docs/samples, and not the program
        // folder.
        const Path project = std::filesystem::canonical(Files::ProgramFolder() / "assets").parent_path();
        return Files::Read(project / "docs/samples/_monitor_config_m.json");
    }

    // The conf_id tells which configuration won: "default-1" without the monitor file, "monitor"
    // with the sample file and "edited" with the one written later.
    static std::string ConfIdInForce() {
        return Mediation::Instance().ApiImpl().FindControllerForPlacementId("vialto_reward").conf_id;
    }
};

TEST_F(DebuggerTest, OutsideTestModeTheToolsDoNothing) {
    Command("change_ad_monitor_mode?type=1");
    Command("change_placement_request_state?placement_id=p&state=0");
    PlaceMonitorFile(SampleMonitorFile());
    StartLibrary();
    EXPECT_FALSE(Mediation::IsMonitorAdOn());
    EXPECT_FALSE(Mediation::UseTemplateAd());
    EXPECT_EQ(ConfIdInForce(), "default-1");
    // State 0 would pause this placement in a debug package; here the load passes at once.
    EXPECT_TRUE(Gate::WaitForTurn("p").IsCompleted());
    // The ignored mode command must not leave a stored value behind, or a later launch could pick
    // it up.
    EXPECT_TRUE(Journal("preferences").empty());
}

TEST_F(DebuggerTest, TheMonitorFileReplacesTheConfigurationAtTheStartAndOnCommand) {
    StartPhone("{}", Package::Debug);
    Command("change_ad_monitor_mode?type=2");
    // Repeating the mode already in force writes nothing, hence the single "set" in the journal.
    Command("change_ad_monitor_mode?type=2");
    EXPECT_EQ(Journal("preferences", "set").size(), 1U);
    EXPECT_EQ(AdPrefs::GetAdMonitorMode(), 2);
    // Mode 2 takes the configuration from the file but leaves template ads off; the test with mode
    // 1 below gets its winner from a template.
    EXPECT_FALSE(Mediation::UseTemplateAd());
    PlaceMonitorFile(SampleMonitorFile());
    StartLibrary();
    EXPECT_EQ(ConfIdInForce(), "monitor");

    const PlatformMedium unit = MediationDebugger::GetPhoneMonitorConfig()->data->controller.at(0).ad.at(0);
    EXPECT_TRUE(unit.extra_data.monitorSuccess);
    // The flag is true on the unit and false on its Adx clone, so the clone does not inherit the
    // scripted outcome.
    EXPECT_FALSE(unit.Clone2Adx().extra_data.monitorSuccess);

    // One exception for each of the two unusable files in the loop.
    ExpectBoundaryExceptions(2);
    for (const char* unusable : {"", "{}"}) {
        PlaceMonitorFile(unusable);
        Command("reload_mediation_config");
        RunFor(200ms);
        // A file that cannot be used leaves the previous configuration in force instead of
        // clearing it.
        EXPECT_EQ(ConfIdInForce(), "monitor");
    }
    // One placement with an id and a conf_id is enough for a usable file.
    PlaceMonitorFile(R"({"data": {"controller": [{"app_placement_id": "vialto_reward", "conf_id": "edited"}]}})");
    Command("reload_mediation_config");
    RunFor(200ms);
    EXPECT_EQ(ConfIdInForce(), "edited");
}

TEST_F(DebuggerTest, WithTemplateAdsTheEngineRunsOnTheMonitorFileAlone) {
    StartPhone("{}", Package::Debug);
    AdTemplates::Register();
    Command("change_ad_monitor_mode?type=1");
    PlaceMonitorFile(SampleMonitorFile());
    StartLibrary();

    // The load reports through a callback, which FromCallback turns into a task that Finish can
    // wait for.
    const auto winner = Finish(FromCallback<std::shared_ptr<IMediationAd>>([](auto done) {
        Mediation::Instance().LoadInterstitial(
            "win", "vialto_interstitial", [](const auto&) {},
            [done](const SessionResult& result) { done.SetResult(result.GetResult()); });
    }));
    // An assertion that ends the test, because the lines below dereference the winner.
    ASSERT_TRUE(winner);
    EXPECT_EQ(winner->AdParam().SdkUnitId(), "applovin-interstitial");
    EXPECT_EQ(winner->GetValue(), 7);
    EXPECT_TRUE(winner->IsReady());
    // No unit was loaded in the usual way, so the winner came from a template.
    EXPECT_TRUE(Units("load").empty());
}

TEST_F(DebuggerTest, ResumeOnceReleasesOneWaitingLoadAndOpensThePlacementWhenNoneWaits) {
    StartPhone("{}", Package::Debug);
    // The id is sent as "p%201" but waited for as "p 1", which also checks that the command
    // decodes its arguments. The two frames give released loads the chance to resume before their
    // state is checked.
    const auto setState = [](const std::string& state) {
        Command("change_placement_request_state?placement_id=p%201&state=" + state);
        RunFrames(2);
    };
    const auto load = [] { return Gate::WaitForTurn("p 1"); };
    EXPECT_TRUE(load().IsCompleted());

    // Given while no load waits, "once" lets every later load pass until the placement is paused again.
    setState("2");
    for (int later = 0; later < 3; ++later) EXPECT_TRUE(load().IsCompleted()) << later;
    EXPECT_TRUE(Gate::IsResumeOnceState("p 1"));
    setState("0");
    const Task<> second = load();
    const Task<> third = load();
    // State 3 releases nobody: both loads go on waiting.
    setState("3");
    EXPECT_TRUE(second.IsRunning());
    // The pause belongs to one placement and does not hold up others.
    EXPECT_TRUE(Gate::WaitForTurn("other").IsCompleted());

    // Given while loads wait, it lets exactly one of them through and pauses the placement again.
    setState("2");
    // Loads are released in the order they began to wait, so the second goes before the third.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(third.IsRunning());
    EXPECT_TRUE(Gate::IsPauseState("p 1"));
    setState("1");
    EXPECT_TRUE(third.IsCompleted());
    EXPECT_TRUE(load().IsCompleted());
    EXPECT_FALSE(Gate::IsPauseState("p 1"));
    setState("0");
    EXPECT_TRUE(Gate::IsPauseState("p 1"));
}

TEST_F(DebuggerTest, TheReportHoldsEveryConfigurationThatCanBeRead) {
    // The scheme is matched without regard to case, and log=1 among other arguments turns the log
    // on, which the report shows as log_on. With HTTP failing, the report has null for the cached
    // configuration.
    StartPhone(R"({"launch_address": "Debug-Bridge://open?x=1&log=1", "faults": {"http": {"mode": "fail"}}})");
    StartLibrary();
    PlaceMonitorFile(R"({"status": "ok", "errno": 4})");

    Json report = ParseJson(Command("read_mediation_config").value());
    const Json configs = report["ad_config"];
    // The configurations are checked one by one below; the rest is compared as text, so the order
    // of its members counts too.
    report.erase("ad_config");
    EXPECT_EQ(DumpJson(report),
              R"({"log_on":true,"ads_app_id":"41001","ad_monitor_mode":0,"version_code":2235,"version_name":"7.9.2"})");
    EXPECT_EQ(configs["default_"]["data"]["controller"].size(), 3U);
    // The lookup with at throws for an absent key, so the member has to be there and be null.
    EXPECT_TRUE(configs.at("cached").is_null());
    // The file has no placements, yet the report still shows it as it was read.
    EXPECT_EQ(configs["monitor"]["errno"], 4);
    EXPECT_EQ(configs["monitor_file_path"], (DataFolder() / "_monitor_config_m.json").string());
}

TEST_F(DebuggerTest, OtherLaunchAddressesLeaveTheLogOff) {
    // In turn: the right scheme with the log set to 0, another scheme, and no scheme at all.
    for (const char* address : {"debug-bridge://open?log=0", "https://open?log=1", "log=1"}) {
        StartPhone(DumpJson({{"launch_address", address}}));
        DeepLinkProcessor::OnLaunch();
        EXPECT_FALSE(MediationDebugger::ForceShowLog()) << address;
    }
}

}  // namespace
}  // namespace vialto::admux
