/*
 * Makes and owns the two remote services, hands them to the service provider base through
 * ProviderService, and gives callers access to them by interface.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/package.hpp"
#include "framework/valueevents/remote/remote_control.hpp"
#include "framework/valueevents/value_event_settings.hpp"

namespace vialto::nimbra {

/// Hosts the regional block and the value prediction.
class RemoteController final : public PackageExtensionServiceProvider, public IRemoteController {
public:
    std::string Id() const override { return "RemoteController"; }
    const ILogger* Logger() const override { return &RemoteControllerLogger::Instance(); }
    const RemoteControllerSetting& Settings() const { return _settings; }

    // The lookup goes by the service interface, while callers see only the narrower one without
    // the provider's part.
    IValuePredict* GetValuePredict() const override { return GetService<IValuePredictService>(); }
    IRegionalTraffic* GetRegionalTraffic() const override { return GetService<IRegionalTrafficService>(); }

private:
    std::vector<IProviderService*> ProviderService() override;
    Task<> OnInitialize() override;

    const RemoteControllerSetting& _settings = RemoteControllerSetting::LoadSettings();
    // Owned here, while ProviderService gives out bare pointers, so neither service may be
    // replaced while the package is in use.
    std::unique_ptr<IRegionalTrafficService> _regionalTraffic;
    std::unique_ptr<IValuePredictService> _valuePredict;
};

}  // namespace vialto::nimbra
