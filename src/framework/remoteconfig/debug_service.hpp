#pragma once

#include "framework/remoteconfig/local_values.hpp"
#include "framework/remoteconfig/remote_config_module.hpp"
#include "framework/runtime/package_service.hpp"

namespace vialto::nimbra::remoteconfig {

/// The source that answers from the defaults as they were at its start, and has nothing to fetch.
class DebugService final : public PackageService<RemoteConfigModule>, public IRemoteConfigService {
public:
    using PackageService::PackageService;

    bool Enable() const override { return MainModule().PackageSettings().Debug; }
    Task<FetchResult> OnGetFetchResultAsync() const override { return CompletedTask(FetchResult::Success); }
    ConfigValue OnGetConfigValue(std::string_view key) const override { return _values.Get(key); }

private:
    Task<> OnInitializing() override;

    LocalValues _values;
};

}  // namespace vialto::nimbra::remoteconfig
