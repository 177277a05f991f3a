#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "framework/archive/object_archive.hpp"
#include "framework/runtime/package_service.hpp"
#include "framework/valueevents/remote/remote_controller.hpp"

namespace vialto::nimbra {

/// Decides, as it is made, which kinds of event this device keeps to itself. Outside the region that is none. Inside it
/// is each whose remote switch wasn't "false" in the last run: the switches are cached, and apply from the next launch.
class RegionalTrafficService final : public HostedService<RemoteController, IRegionalTrafficService>,
                                     public IRegionalTrafficService {
public:
    explicit RegionalTrafficService(RemoteController& module);

    bool Enable() const override { return true; }
    /// The answers are there from the start, so nobody waits for the cache.
    Task<> InitTask() override { return CompletedTask(); }

    bool ShouldBlockCoreEvent() const override;
    bool ShouldBlockUserValueEvent() const override;
    bool ShouldBlockUserValueIaapEvent() const override;
    bool ShouldBlockEcpmEvent() const override;

    const IFileArchive& Storage() const { return *_storage; }

private:
    Task<> OnInitializing() override;
    Task<> OnConfigChanged();
    Task<> UpdateRemoteConfigCacheAsync();
    Task<> UpdateCache(const std::string& key);
    /// `archive` names the cache, for the log.
    void SetUpBlockState(std::string_view archive);
    void SendBlockEvent() const;
    bool ShouldBlock(const std::string& name) const { return _inRegion && _blockStates.at(name); }

    bool _inRegion;
    std::shared_ptr<IFileArchive> _storage;
    OrderedMap<std::string, bool> _blockStates;
    Subscription _configChanged;
};

}  // namespace vialto::nimbra
