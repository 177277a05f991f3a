/*
 * Passes events and user properties to Firebase Analytics, and fetches the id of this install. The
 * service and the id request both wait for the start made by `FirebaseUtil`. A stored id is
 * returned directly; otherwise callers share the one request of this run, which stores what it
 * gets.
 */
#include "framework/analysis/firebase_service.hpp"

#include "base/immortal.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/attribution/attribution_storage.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "platform/firebase_analytics.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

platform::IFirebaseAnalytics& Sdk() {
    return platform::Get<platform::IFirebaseAnalytics>();
}

Task<std::string> RequestInstanceId() {
    co_await FirebaseUtil::Instance().Initialize();
    // Stays empty if the SDK throws, so a failure ends in an empty id and not in an exception from
    // that call.
    std::string id;
    try {
        id = co_await Sdk().GetAppInstanceIdAsync();
    } catch (const std::exception&) {
        PlatformLoggers::FirebaseLogger().Warn("获取Firebase UserPseudoId 失败");
    }
    // An empty id isn't stored, so a later run asks again, though this run keeps returning the
    // shared empty result.
    if (!id.empty()) {
        AttributionStorage::SetCachedAnalyticsInstanceId(id);
        PlatformLoggers::FirebaseLogger().Debug("获取Firebase UserPseudoId :" + id);
    }
    co_return id;
}

Task<std::string> TheRequest() {
    static Immortal<Task<std::string>> request;
    // The static task isn't valid until the first call fills it; later calls get that same task,
    // finished or not.
    if (!request->IsValid()) *request = RequestInstanceId();
    return *request;
}

}  // namespace

namespace analysis {

FirebaseService::FirebaseService(AnalysisModule& module)
    : AnalysisServiceBase(module, PlatformLoggers::FirebaseLogger()) {}

bool FirebaseService::Enable() const {
    return FirebaseSetting::Enable;
}

Task<> FirebaseService::OnInitializing() {
    return AwaitSdk(FirebaseUtil::Instance().Initialize());
}

void FirebaseService::OnSendEvent(const EventInfo& event) {
    Sdk().LogEvent(event.eventName, ForSdk(event.parameters));
}

void FirebaseService::OnSetUserProperty(const PropertyInfo& property) {
    Sdk().SetUserProperty(property.key, property.value);
}

}  // namespace analysis

void FirebaseUtility::Initialize() {
    // The stored id isn't consulted, so this makes the request even where one exists. The returned
    // task can be dropped because `TheRequest` keeps its own.
    TheRequest();
}

Task<std::string> FirebaseUtility::GetFirebaseUserPseudoIdAsync() {
    const std::string cached = AttributionStorage::GetCachedAnalyticsInstanceId();
    return cached.empty() ? TheRequest() : CompletedTask(cached);
}

}  // namespace vialto::nimbra
