/*
 * Fetches the policy's version page in the background and folds the number found there into the
 * stored privacy state. OnInitializing stamps the check time and starts StartCheck without
 * awaiting it, so the service counts as initialized before an answer is in. A readable page ends
 * in OnFetchSuccess, which updates and saves the state; a failed request or an unreadable page
 * ends in OnFetchError, which leaves the versions alone.
 */
#include "framework/consent/privacy_check_service.hpp"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <re2/re2.h>

#include "base/text.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/runtime/n.hpp"
#include "platform/http.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

constexpr std::chrono::milliseconds kCheckInterval = 24h;

void Report(std::string eventName, EventParameters parameters = {}) {
    if (auto* analysis = N::Resolve<IAnalysis>()) analysis->SendEvent(std::move(eventName), std::move(parameters));
}

}  // namespace

PrivacyCheckService::PrivacyCheckService(PrivacyModule& module, IJsonArchive<PrivacyProcessInfo>& storage)
    : PackageService(module), _storage(storage), _versionUrl(module.Setting().PrivacyPolicyUrl + "-version") {}

// A state that was never checked holds 0 and so passes. The bound is inclusive: a check begun
// exactly 86,400,000 ms ago is due again.
bool PrivacyCheckService::Enable() const {
    return _storage.MemoryValue()->lastCheckedTimestamp <= TimeUtil::TimeMilliseconds() - kCheckInterval.count();
}

Task<> PrivacyCheckService::OnInitializing() {
    MainModule().Logger()->Debug("开始拉取隐私协议版本:" + _versionUrl);
    _storage.MemoryValue()->CheckStart();  // Not saved, so that a check which fails is tried again at the next launch.
    IContext::HostContext().StartFrameStepRoutine(StartCheck(MainModule().Setting().PrivacyVersion));
    SetStatus(Status::Initialized);
    co_return;
}

Task<> PrivacyCheckService::StartCheck(float settingVersion) {
    const auto response = co_await platform::Get<platform::IHttpClient>().SendAsync({.url = _versionUrl});
    if (!response.Succeeded()) {
        const char* result = response.Answered() ? "ProtocolError" : "ConnectionError";
        co_return OnFetchError(fmt::format("网络请求失败:{},{}", result, response.errorText));
    }
    float latest = 0;
    try {
        latest = ReadVersion(response.body);
    } catch (const std::runtime_error& error) {
        co_return OnFetchError(error.what());
    }
    OnFetchSuccess(latest, settingVersion);
}

float PrivacyCheckService::ReadVersion(const std::string& page) {
    std::string content;
    // Latin1 has RE2 match byte by byte, so a page that isn't valid UTF-8 can still be searched.
    const RE2 description(R"re(<meta\s+property="og:description"\s+content="([^"]*)")re", RE2::Latin1);
    if (!RE2::PartialMatch(page, description, &content)) throw std::runtime_error("未能成功匹配description属性");

    // "version2.1#a note" becomes "2.1#a note", and the part before the first '#' parses as 2.1.
    content = ReplaceAll(content, "version", "");
    const std::optional<double> version = ParseDouble(Split(content, '#').front());
    // Checked before the cast, since converting a finite double outside float's range is
    // undefined; 1e39 is refused here.
    if (!version || std::abs(*version) > std::numeric_limits<float>::max()) {
        throw std::runtime_error("转化版本号出错：" + content);
    }
    return static_cast<float>(*version);
}

void PrivacyCheckService::OnFetchSuccess(float latest, float settingVersion) {
    _storage.MemoryValue()->CheckCompleted(latest, settingVersion);
    // This also writes the time that CheckStart stamped, so the next check is due a day after
    // that.
    _storage.Save();
    MainModule().Logger()->Debug("获取最新隐私协议版本成功!：" + ToText(latest));
    Report("lib_ppeula_requessuccess", {{"version", latest}});  // The dashboards know it by this spelling.
}

void PrivacyCheckService::OnFetchError(const std::string& error) {
    MainModule().Logger()->Warn("更新隐私协议版本出错:" + error);
    Report("lib_ppeula_requestfail");
}

}  // namespace vialto::nimbra
