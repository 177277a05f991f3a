#pragma once

#include <optional>
#include <string>

#include "framework/remoteconfig/local_values.hpp"
#include "framework/remoteconfig/remote_config_module.hpp"
#include "framework/runtime/package_service.hpp"

namespace vialto::nimbra::remoteconfig {

/// The source that fetches once and then follows real-time updates. Whatever becomes of Firebase, its fetch ends and a
/// key that has a default has a value.
class FirebaseService final : public PackageService<RemoteConfigModule>, public IRemoteConfigService {
public:
    using PackageService::PackageService;

    bool Enable() const override { return MainModule().PackageSettings().FirebaseEnable; }
    Task<FetchResult> OnGetFetchResultAsync() const override { return _fetch.GetTask(); }
    ConfigValue OnGetConfigValue(std::string_view key) const override;

private:
    Task<> OnInitializing() override;
    Task<> Configure();
    Task<> Fetch();
    Task<FetchResult> CompleteFetch();
    Task<bool> Activate();
    void LogAllValues() const;
    Task<> OnConfigUpdate(std::optional<std::string> error);

    LocalValues _defaults;
    TaskSource<FetchResult> _fetch;
    Subscription _updates;
    bool _firebaseUnusable = false;
};

}  // namespace vialto::nimbra::remoteconfig
