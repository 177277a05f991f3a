#pragma once

#include <string_view>

#include "framework/remoteconfig/remote_config.hpp"

namespace vialto::nimbra {

/// One source of remote values.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    virtual Task<FetchResult> OnGetFetchResultAsync() const = 0;
    virtual ConfigValue OnGetConfigValue(std::string_view key) const = 0;

    Event<> OnConfigChangedEvent;
};

/// The package as its sources see it.
class IRemoteConfigModule {
public:
    virtual ~IRemoteConfigModule() = default;

    /// From now on `service` answers for `source`, unless another already does.
    virtual void Register(RemoteSource source, IRemoteConfigService& service) = 0;
};

}  // namespace vialto::nimbra
