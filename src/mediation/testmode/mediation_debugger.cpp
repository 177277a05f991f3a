/*
 * Gives a tester control over placements and logging, and a report on the library's setup. Each
 * placement has a state in one shared table; the commands change it, and a load waiting in
 * WaitForTurn looks at it once a frame. The report gathers switches, version and configuration
 * files into one JSON text. Forced logging is a separate flag, set by a command or by the address
 * that opened the app.
 */
#include "mediation/testmode/mediation_debugger.hpp"

#include <atomic>
#include <map>

#include "base/files.hpp"
#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/uri.hpp"
#include "engine/scene/wait.hpp"
#include "mediation/config/ad_config.hpp"
#include "mediation/config/text_resource.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/logging.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

using Gate = MediationDebugger::PlacementRequestStateControl;

struct MediationDebuggerInfo {
    /// A configuration that is missing or unreadable is null.
    struct AdConfigInfo {
        // The underscore is needed because `default` is a C++ keyword.
        Json default_;
        Json cached;
        Json monitor;
        std::string monitor_file_path;
    };

    bool log_on = false;
    std::string ads_app_id;
    AdMonitorMode ad_monitor_mode = AdMonitorMode::None;
    int version_code = Mediation::kVersionCode;
    std::string version_name = Mediation::kVersionName;
    AdConfigInfo ad_config;
};
// Boost.Describe knows only the members listed here, so a member added to either struct has to be
// added to its list too.
BOOST_DESCRIBE_STRUCT(MediationDebuggerInfo::AdConfigInfo, (), (default_, cached, monitor, monitor_file_path))
BOOST_DESCRIBE_STRUCT(MediationDebuggerInfo, (),
                      (log_on, ads_app_id, ad_monitor_mode, version_code, version_name, ad_config))

constinit std::atomic<bool> forceShowLog = false;

// Asking about an unknown placement also enters it, as resumed forever. The reference stays valid
// when other placements are added, because a map doesn't move its elements.
Gate::State& StateOf(const std::string& placementId) {
    static Immortal<std::map<std::string, Gate::State>> placementRequestStateDict;
    return placementRequestStateDict->try_emplace(placementId, Gate::State::ResumeForever).first->second;
}

Json ReportOn(const Path& configFile) {
    // A missing file is read as empty text, so that it takes the same path to null as one that
    // can't be parsed.
    const std::optional<Response> response = Response::TryParse(Files::ReadIfExists(configFile).value_or(""));
    return response ? response->ToJson() : Json();
}

}  // namespace

void Gate::ChangeToPauseState(const std::string& placementId) {
    StateOf(placementId) = State::Pause;
}

void Gate::ChangeToResumeState(const std::string& placementId, bool forever) {
    StateOf(placementId) = forever ? State::ResumeForever : State::ResumeOnce;
}

bool Gate::IsPauseState(const std::string& placementId) {
    return StateOf(placementId) == State::Pause;
}

bool Gate::IsResumeOnceState(const std::string& placementId) {
    return StateOf(placementId) == State::ResumeOnce;
}

Task<> Gate::WaitForTurn(std::string placementId) {
    // A load that finds its placement open changes nothing: a "once" given while none waited stays open for every
    // later load, until the tester pauses it again.
    if (!Mediation::Instance().TestMode() || !IsPauseState(placementId)) co_return;
    while (IsPauseState(placementId)) co_await NextFrame();
    // Nothing is awaited between the last look and this line, so no other load can slip in
    // between. If two loads wait and the tester resumes once, the first to wake pauses the
    // placement again and the second goes on waiting.
    if (IsResumeOnceState(placementId)) ChangeToPauseState(placementId);
}

bool MediationDebugger::ForceShowLog() {
    return forceShowLog;
}

void MediationDebugger::SetForceShowLog(bool force) {
    forceShowLog = force;
}

std::string MediationDebugger::ReadMediationConfig() {
    const Path monitorFile = Mediation::PhoneMonitorConfigFilePath();
    return ToJsonText(
        MediationDebuggerInfo{.log_on = L::ShowLog(),
                              .ads_app_id = Mediation::Instance().AppId(),
                              .ad_monitor_mode = AdMonitorHelper::GetAdMonitorMode(),
                              .ad_config = {.default_ = ReportOn(TextResource::PathOf(Mediation::ControllerFileName())),
                                            .cached = ReportOn(Mediation::CacheFilePath()),
                                            .monitor = ReportOn(monitorFile),
                                            .monitor_file_path = monitorFile.string()}});
}

std::optional<Response> MediationDebugger::GetPhoneMonitorConfig() {
    return Response::Parse(Files::ReadIfExists(Mediation::PhoneMonitorConfigFilePath()).value_or(""));
}

Task<std::optional<std::string>> MediationDebugger::GetPhoneMonitorConfigAsync() {
    // Gives the raw text, whereas GetPhoneMonitorConfig parses it on the calling thread.
    return ReadInBackground(Mediation::PhoneMonitorConfigFilePath());
}

void DeepLinkProcessor::OnLaunch() {
    const std::string address = platform::Get<platform::IDevice>().LaunchAddress();
    Log::Info("Mediation::d absoluteURL = " + address);
    const std::optional<Uri> uri = Uri::Parse(address);
    // This can only turn the log on: log=0, another scheme or an address that can't be parsed
    // leaves the flag as it was. The value is compared as text, so log=true has no effect either.
    if (uri && uri->scheme == "debug-bridge" && uri->QueryValue("log") == "1") MediationDebugger::SetForceShowLog(true);
}

}  // namespace vialto::admux
