/*
 * Turns analytics calls into journal records, and makes an app instance id from the device id
 * after a simulated wait that can fail.
 */
#include "desktop/analytics/desktop_firebase_analytics.hpp"

#include <stdexcept>

#include "base/encoding.hpp"
#include "base/format.hpp"
#include "base/task_tools.hpp"
#include "desktop/analytics/parameters_json.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

constexpr Seconds kAnswerTime = 50ms;
constexpr Seconds kGiveUpTime = 10s;

}  // namespace

void DesktopFirebaseAnalytics::LogEvent(const std::string& name, const platform::AnalyticsParameters& parameters) {
    Record("event", {{"name", name}, {"params", ParametersJson(parameters)}});
}

void DesktopFirebaseAnalytics::SetUserProperty(const std::string& key, const std::optional<std::string>& value) {
    Record("property", {{"name", key}, {"value", ToJson(value)}});
}

void DesktopFirebaseAnalytics::SetConsent(const platform::ConsentSettings& settings) {
    Json types = Json::object();
    for (const auto& [type, status] : settings) types[ToText(type)] = ToText(status);
    Record("consent", {{"types", types}});
}

Task<std::string> DesktopFirebaseAnalytics::GetAppInstanceIdAsync() {
    Record("instance_id");
    const Task<bool> answer = Ask("instance_id", kAnswerTime);
    // The order of the two tests matters: the result is read only once the answer has completed
    // within the ten seconds. A timeout and a refusal both end in the exception, which reaches
    // whoever awaits the task.
    if (!co_await CompletesWithin(answer, kGiveUpTime) || !answer.Result()) {
        throw std::runtime_error("The app instance id is not available.");
    }
    // Hashed from the device id, so the same device id gives the same instance id on later calls.
    co_return Md5Hex("firebase " + platform::Get<platform::IDevice>().System().deviceId);
}

}  // namespace vialto::desktop
