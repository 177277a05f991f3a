#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/remoteconfig/remote_config.hpp"
#include "framework/remoteconfig/remote_config_service.hpp"
#include "framework/remoteconfig/remote_config_setting.hpp"
#include "framework/runtime/package.hpp"

namespace vialto::nimbra {

/// Routes reads to Firebase or to the defaults. It is ready at once; only `GetFetchResultAsync` tells of the fetch.
class RemoteConfigModule final : public PackageModuleBenchmark<RemoteConfigSetting>,
                                 public IRemoteConfig,
                                 public IRemoteConfigModule {
public:
    std::string Id() const override { return "RemoteConfigModule"; }

    Event<>& ConfigChangedEvent() override { return _configChanged; }
    Task<FetchResult> GetFetchResultAsync(RemoteSource source = RemoteSource::Firebase) override;
    ConfigValue GetValue(std::string_view key, RemoteSource source = RemoteSource::Firebase) override;

    void Register(RemoteSource source, IRemoteConfigService& service) override;

private:
    Task<> InitAsync() override;

    template <class Service>
    Service& StartService();

    /// Null, with an error in the log, until the package is initialized.
    const IRemoteConfigService* ServiceFor(RemoteSource source) const;

    std::vector<std::unique_ptr<IRemoteConfigService>> _remoteServices;
    std::map<RemoteSource, IRemoteConfigService*> _registered;
    Event<> _configChanged;
};

}  // namespace vialto::nimbra
