#include "framework/analysis/android_platform_service.hpp"

#include <utility>

#include "base/immortal.hpp"
#include "base/text.hpp"
#include "framework/analysis/network_observer.hpp"
#include "framework/attribution/attribution_storage.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "platform/app_usage.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

platform::IAppUsage& Phone() {
    return platform::Get<platform::IAppUsage>();
}

void WatchNetwork() {
    platform::Get<platform::INetworkMonitor>().Register([&observer = NetworkObserver::Default()](std::string network) {
        observer.OnNetworkChanged(std::move(network));
    });
}

}  // namespace

AndroidPlatformService::AndroidPlatformService()
    : _firstFrame(IContext::HostContext().OnFirstFrameEvent(WatchNetwork)) {}

int AndroidPlatformService::GetVersionCode() const {
    return Phone().GetAppVersionCode();
}

std::optional<std::string> AndroidPlatformService::GetClientId() const {
    if (std::string stored = AttributionStorage::GetClientId(); !stored.empty()) return stored;
    std::string id = Phone().GetDeviceId();
    if (id.empty()) return std::nullopt;
    AttributionStorage::SetClientId(id);
    return id;
}

Task<std::optional<std::string>> AndroidPlatformService::GetAdId() const {
    const std::string id = Phone().GetDeviceAdId();
    return CompletedTask(IsBlank(id) ? std::nullopt : std::optional(id));
}

std::int64_t AndroidPlatformService::GetFirstInstallTime() {
    if (_firstInstallTime <= 0) ReadInstallTimes();
    return _firstInstallTime;
}

std::int64_t AndroidPlatformService::GetLastUpdateTime() {
    if (_lastUpdateTime <= 0) ReadInstallTimes();
    return _lastUpdateTime;
}

void AndroidPlatformService::ReadInstallTimes() {
    _firstInstallTime = Phone().GetFirstInstallTime();
    _lastUpdateTime = Phone().GetLastUpdateTime();
}

std::int64_t AndroidPlatformService::GetFirstUserTouchStamp() const {
    return Phone().GetUserFirstTouchTimestamp();
}

std::string AndroidPlatformService::GetNetwork() const {
    return NetworkObserver::Default().CurrentNetworkType();
}

AndroidPlatformService& PlatformApplication::Application() {
    static Immortal<AndroidPlatformService> application;
    return *application;
}

Task<std::optional<std::string>> ApplicationExtension::GetAdIdAsync() {
    if (std::string stored = AttributionStorage::GetAdId(); AttributionStorage::IsRealId(stored)) co_return stored;
    co_return co_await PlatformApplication::Application().GetAdId();
}

}  // namespace vialto::nimbra
