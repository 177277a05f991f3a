/*
 * Handles commands in both directions between the library and the native side. Incoming ones are
 * parsed as addresses and dispatched by path to the debugger, the fullscreen ad helper or the
 * analytics; outgoing ones are logged and then passed to a virtual method. The base class answers
 * only the loopback probe, while `CommandBridgeImpl` hands the command to the plug-in. Two text
 * helpers cut long commands and error texts down to size for the error report.
 */
#include "mediation/bridge/command_bridge.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include <fmt/format.h>

#include "base/encoding.hpp"
#include "base/enum_names.hpp"
#include "base/text.hpp"
#include "base/uri.hpp"
#include "framework/runtime/type_name.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/analytics/native_analysis_event.hpp"
#include "mediation/bridge/android_ad_bridge.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/loaders/fullscreen_ad_killed_helper.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

std::string RuntimeName() {
    return EnumName(Mediation::GetTarget());
}

CommandBridge::Reply EchoLoopback(const std::string& command) {
    return command == CommandBridge::kCommandLoopback ? CommandBridge::Reply(command) : std::nullopt;
}

void ChangeAdMonitorMode(const Uri& uri, const std::string& command) {
    // A missing or unreadable type leaves this empty, and an empty optional equals no mode, so the
    // loop runs out and the throw below is reached.
    const std::optional<int> type = ParseInt(uri.QueryValue("type").value_or(""));
    for (const AdMonitorMode mode : EnumValues<AdMonitorMode>()) {
        if (type == static_cast<int>(mode)) return MediationDebugger::ChangeAdMonitorMode(mode);
    }
    throw std::invalid_argument("Please check " + command + " for type.");
}

// "0" pauses, "1" resumes for good and "2" resumes without `forever`. Any other state, or none,
// changes nothing.
void ChangePlacementRequestState(const Uri& uri) {
    using Gate = MediationDebugger::PlacementRequestStateControl;
    const std::string placementId = uri.QueryValue("placement_id").value_or("");
    const std::optional<std::string> state = uri.QueryValue("state");
    if (state == "0") Gate::ChangeToPauseState(placementId);
    // The native side numbers the two ways to resume the other way round.
    if (state == "1" || state == "2") Gate::ChangeToResumeState(placementId, /*forever=*/state == "1");
}

// The start field skips the first 20 units and stops at 100, so it holds at most 80. The end field
// holds the last 100, so for a short command the two overlap.
void ReportUnreadableEvents(const std::string& command, const std::exception& error) {
    constexpr size_t kLimit = 100;
    constexpr size_t kCommandPreamble = 20;
    // The backend expects all eight; our errors have neither a stack nor an inner error.
    AnalysisModule::SendEvent(
        "lib_temp_kx_native_event_exception",
        {{"raw_command_start", CommandBridge::GetRange(command, kCommandPreamble, kLimit)},
         {"raw_command_end", CommandBridge::GetLastNChars(command, kLimit)},
         {"outer_exception_name", CommandBridge::GetRange(nimbra::Demangle(typeid(error).name()), 0, kLimit)},
         {"outer_exception_message", CommandBridge::GetRange(error.what(), 0, kLimit)},
         {"outer_exception_stack", ""},
         {"inner_exception_name", ""},
         {"inner_exception_message", ""},
         {"inner_exception_stack", ""}});
}

// Outside test mode a failure is reported as an event of its own and goes no further, so the
// native caller doesn't see it. The `try` covers sending as well as parsing.
void SendAnalysisEvents(const Uri& uri, const std::string& command) {
    try {
        for (const auto& event : NativeAnalysisEvent::ParseList(uri.QueryValue("events").value_or(""))) event.Send();
    } catch (const std::exception& error) {
        if (Mediation::Instance().TestMode()) {
            constexpr char kMessage[] = "native 事件解析错误，需要立刻反馈给开发";
            L::E(kMessage);
            throw std::invalid_argument(kMessage);
        }
        ReportUnreadableEvents(command, error);
    }
}

}  // namespace

CommandBridge::Reply CommandBridge::ExecuteCmdFromNative(const std::string& command) {
    // Only the log gets the decoded text. Parsing needs the raw command, because an encoded "&"
    // inside a value would otherwise split the query.
    L::D(fmt::format("CommandBridge -> App receive message from {}, command = [{}]", RuntimeName(),
                     PercentDecode(command)));
    // An empty command is answered with an empty string, which differs from `nullopt`, the answer
    // to commands that have no reply.
    if (command.empty() || command == kCommandLoopback) return command;
    const std::optional<Uri> uri = Uri::Parse(command);
    if (!uri || uri->scheme != "kx" || uri->authority != "cmd") return std::nullopt;

    const std::string& path = uri->path;
    // The one path with a reply. Each later test compares with a different text, so at most one of
    // them matches and their order doesn't matter.
    if (path == "/read_mediation_config") return MediationDebugger::ReadMediationConfig();
    if (path == "/app_resumed") FullscreenAdKilledHelper::OnAppResumed();
    if (path == "/app_paused") FullscreenAdKilledHelper::OnAppPaused();
    if (path == "/show_log") MediationDebugger::SetForceShowLog(true);
    if (path == "/reload_mediation_config") Extensions::CheckException(Mediation::Instance().LoadMonitorConfig());
    if (path == "/change_ad_monitor_mode") ChangeAdMonitorMode(*uri, command);
    if (path == "/send_analysis_events") SendAnalysisEvents(*uri, command);
    if (path == "/change_placement_request_state") ChangePlacementRequestState(*uri);
    return std::nullopt;
}

// The public method isn't virtual, so the command is logged whichever implementation handles it.
CommandBridge::Reply CommandBridge::SendCmdToNative(const std::string& command) {
    L::D(fmt::format("CommandBridge -> App send message to {}, command = [{}]", RuntimeName(), command));
    return OnSendCmdToNative(command);
}

CommandBridge::Reply CommandBridge::SendCmdToApp(const std::string& command) {
    L::D(fmt::format("CommandBridge -> {} send message to App , command = [{}]", RuntimeName(), command));
    return OnSendCmdToApp(command);
}

// Cuts at the end first, then measures the part before the start in bytes, which turns a UTF-16
// index into a byte offset. For "abcdef", 2 and 4: "abcd" is kept, "ab" is 2 bytes long, and "cd"
// is returned. A start beyond the end gives an empty string.
std::string CommandBridge::GetRange(std::string_view text, size_t startIndex, size_t endIndex) {
    const std::string_view upToEnd = TruncateUtf16(text, endIndex);
    return std::string(upToEnd.substr(TruncateUtf16(upToEnd, startIndex).size()));
}

std::string CommandBridge::GetLastNChars(std::string_view text, size_t n) {
    // The `min` keeps the unsigned subtraction from wrapping when `n` exceeds the length. With 5
    // units and `n` 3 the range is 2 to 5; with `n` 9 it is 0 to 5.
    const size_t length = Utf16Length(text);
    return GetRange(text, length - std::min(n, length), length);
}

CommandBridge::Reply CommandBridge::OnSendCmdToNative(const std::string& command) {
    return EchoLoopback(command);
}

CommandBridge::Reply CommandBridge::OnSendCmdToApp(const std::string& command) {
    return EchoLoopback(command);
}

// Reached through the base's public method. Throws off the main thread, as `Plugin()` does.
CommandBridge::Reply CommandBridgeImpl::OnSendCmdToNative(const std::string& command) {
    return AndroidAdBridge::Plugin().Plugin_SendMessageToAndroid(command);
}

CommandBridge::Reply CommandBridgeImpl::OnSendCmdToApp(const std::string& command) {
    return AndroidAdBridge::Plugin().Plugin_SendMessageToApp(command);
}

}  // namespace vialto::admux
