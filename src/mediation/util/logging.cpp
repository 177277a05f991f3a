/*
 * Formats the library's log lines and writes them if logging is on. `ShowLog` is asked again for
 * each line, so a change of debug mode applies from the next one. The logger is built when the
 * first line gets past that check. `FunctionLogUtil` only formats its text and hands it to `L::D`,
 * so its lines obey the same switch.
 */
#include "mediation/util/logging.hpp"

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/immortal.hpp"
#include "framework/logging/android_log.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/api/ad_info.hpp"
#include "mediation/bridge/native_client_factory.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "mediation/util/game_time.hpp"

namespace vialto::admux {
namespace {

constexpr char kBaseTag[] = "Mediation";
constexpr char kSeparator[] = "::";
constexpr char kLifeCycleTag[] = "ads";
// Shared by `D`, `I` and `W`, which differ only in the logger method they call; `E` has a tag of
// its own.
constexpr char kMessageTag[] = "d";
constexpr char kErrorTag[] = "e";

nimbra::io::Adapters BuildAdapters() {
    return Mediation::GetNativeClientFactory().BuildLogAdapters(kBaseTag, kSeparator);
}

const nimbra::io::Logger& Logger() {
    // A local static, so it is built once, on first use, even if several threads log at the same
    // time.
    static Immortal<nimbra::io::Logger> logger(nimbra::io::Log::Builder(BuildAdapters).BuildLogger());
    return *logger;
}

std::string RequestText(const RequestParameter& reqParam) {
    std::string text = fmt::format("Id={}, PlacementId={}, AdFormat={}", reqParam.requestKey, reqParam.placementId,
                                   EnumName(reqParam.adFormat));
    // The load method appears as the number of the concurrent mode, and is left out when the
    // controller is empty.
    if (!reqParam.controller.IsEmpty()) {
        text += fmt::format(", LoadMethod={}", static_cast<int>(reqParam.controller.concurrent));
    }
    return text;
}

std::string UnitText(const AdParameter& adParam) {
    return fmt::format("Step={}, Platform={}, SdkAppId={}, SdkUnitId={}, ReqSdkUnitId={}", adParam.adStep,
                       EnumName(adParam.GetPlatform()), adParam.SdkAppID(), adParam.SdkUnitId(), adParam.reqSdkUnitId);
}

}  // namespace

bool L::ShowLog() {
    return Mediation::Instance().DebugMode() || MediationDebugger::ForceShowLog();
}

void L::D(std::string_view message) {
    if (ShowLog()) Logger().D(kMessageTag, message);
}

void L::I(std::string_view message) {
    if (ShowLog()) Logger().I(kMessageTag, message);
}

void L::W(std::string_view message) {
    if (ShowLog()) Logger().W(kMessageTag, message);
}

void L::E(std::string_view message) {
    if (ShowLog()) Logger().E(kErrorTag, message);
}

void L::Do(std::string_view action, std::string_view behavior, const RequestParameter* reqParam,
           const AdParameter* adParam, double value, const AdValue* adValue, const IAdErrorClient* errorClient) {
    // `Do` writes to the logger directly because it uses another tag than `I`, so it must ask for
    // itself. Asking first also spares the formatting below.
    if (!ShowLog()) return;
    // Without a request the line ends here: a unit, value or error that was passed along isn't
    // shown.
    if (!reqParam) {
        Logger().I(kLifeCycleTag, fmt::format("{}: ==> {} request param is null.", action, behavior));
        return;
    }
    std::string facts = RequestText(*reqParam);
    if (adParam) facts += ", " + UnitText(*adParam);
    // The eCPM stands in for zero and negative values, but only if there is a unit. With a value
    // of 0 and no unit, the 0 itself is shown.
    facts += ", Value=" + (adParam && value <= 0 ? ToText(adParam->ECpm()) : ToText(value));
    if (adValue) facts += fmt::format(", AdValue=[{}]", adValue->ToString());
    if (errorClient) facts += fmt::format(", Error=[{}]", errorClient->ToString());
    // Doubled braces print as single ones, so the facts end up as "# { Id=7, ... }".
    Logger().I(kLifeCycleTag, fmt::format("{}: ==> {} # {{ {}. }}", action, behavior, facts));
}

void FunctionLogUtil::Write(std::string_view feature, std::string_view tag, std::string_view message) {
    // The text is put together before `L::D` asks `ShowLog`, so a hidden line still costs its
    // formatting.
    L::D(fmt::format("{}-{} =>  {}", feature, tag, message));
}

void FunctionLogUtil::LogCsMaxV5Plus(std::string_view message) {
    L::D(fmt::format("CsMaxV5Plus  =>  {}", message));
}

void FunctionLogUtil::LogCsMaxV5Plus(const void* group, const RequestParameter& reqParam, std::string_view message) {
    // Prints the address of `group` and never reads what it points to.
    L::D(fmt::format("{}@{}  =>  {}", EnumName(reqParam.controller.concurrent), group, message));
}

void FunctionLogUtil::LogCsV10(const RequestParameter& reqParam, Platform csPlatform, std::string_view tag,
                               std::string_view message) {
    const ConcurrentMode mode = reqParam.controller.concurrent;
    // The mode is given both by name and by number, and the message starts on a line of its own.
    L::D(fmt::format("CS-{} => PlacementId:{},{}:{},CsPlatform:{},RequestKey:{},\n{}", tag, reqParam.placementId,
                     EnumName(mode), static_cast<int>(mode), EnumName(csPlatform), reqParam.requestKey, message));
}

void FunctionLogUtil::LogTriggerCallback(const TriggerData& triggerData, bool success,
                                         const IAdErrorClient* errorClient) {
    // Stricter than `ShowLog`, which is also true when only the log was forced on.
    if (!Mediation::Instance().DebugMode()) return;
    // The cost is the time from the trigger until now, so `triggerTime` has to be in milliseconds
    // on the same clock as `GetTimestamps`.
    L::D(fmt::format("Trigger Callback => [adFormat:{},scene:{},success:{},costTime:{} ms,errorClient:{}]",
                     EnumName(triggerData.adFormat), triggerData.scene, ToText(success),
                     GameTime::GetTimestamps() - triggerData.triggerTime, errorClient ? errorClient->ToString() : ""));
}

void FunctionLogUtil::LogTriggerCallbackFromFocus(AdFormat adFormat, std::string_view scene) {
    if (!Mediation::Instance().DebugMode()) return;
    L::D(fmt::format("Trigger Callback will be dispatched from focus compat => [adFormat:{},scene:{}",
                     EnumName(adFormat), scene));
}

}  // namespace vialto::admux
