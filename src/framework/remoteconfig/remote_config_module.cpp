/*
 * Starts the debug and Firebase sources, owns them, and sends each read to the one registered for
 * the requested `RemoteSource`. The sources enter themselves through `Register` while they start,
 * and their change events are passed on as the module's own.
 */
#include "framework/remoteconfig/remote_config_module.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/remoteconfig/debug_service.hpp"
#include "framework/remoteconfig/firebase_service.hpp"

namespace vialto::nimbra {

template <class Service>
Service& RemoteConfigModule::StartService() {
    auto made = std::make_unique<Service>(*this);
    // The reference outlives the move below, which hands over the pointer and leaves the object
    // where it is.
    Service& service = *made;
    _remoteServices.push_back(std::move(made));
    // Subscribed before `Init`, so that no change raised during the start is missed.
    service.OnConfigChangedEvent.Subscribe(*this, [this] { _configChanged.Raise(); });
    service.Init();
    return service;
}

Task<> RemoteConfigModule::InitAsync() {
    // The map points into the services that the next line destroys, so it is emptied first. Old
    // entries would also keep `Register` from filing the new ones.
    _registered.clear();
    _remoteServices.clear();
    // The debug source fails only on defaults that can't be read, which are of no use to Firebase either.
    if (StartService<remoteconfig::DebugService>().CurrentStatus() == Status::InitializeFailed) {
        SetStatus(Status::InitializeFailed);
        co_return;
    }
    // Its status isn't checked: a failed Firebase leaves the package initialized, with reads
    // answered from the defaults.
    StartService<remoteconfig::FirebaseService>();
    SetStatus(Status::Initialized);
}

Task<FetchResult> RemoteConfigModule::GetFetchResultAsync(RemoteSource source) {
    const IRemoteConfigService* service = ServiceFor(source);
    return service ? service->OnGetFetchResultAsync() : CompletedTask(FetchResult::Failure);
}

ConfigValue RemoteConfigModule::GetValue(std::string_view key, RemoteSource source) {
    const IRemoteConfigService* service = ServiceFor(source);
    return service ? service->OnGetConfigValue(key) : ConfigValue();
}

void RemoteConfigModule::Register(RemoteSource source, IRemoteConfigService& service) {
    Log("Register " + EnumName(source), LogLevel::Info);
    _registered.emplace(source, &service);
}

const IRemoteConfigService* RemoteConfigModule::ServiceFor(RemoteSource source) const {
    if (!InitSucceed()) {
        Log("RemoteConfigModule 尚未初始化成功", LogLevel::Error);
        return nullptr;
    }
    // Redirected before the lookup, so under `ForceUseLocalValue` even a read meant for Firebase
    // throws if no debug source is registered.
    const RemoteSource effective = PackageSettings().ForceUseLocalValue ? RemoteSource::Debug : source;
    const auto found = _registered.find(effective);
    if (found == _registered.end())
        throw std::logic_error(fmt::format("[RemoteSource]{} 没有启用", EnumName(effective)));
    return found->second;
}

}  // namespace vialto::nimbra
