#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/task.hpp"
#include "mediation/analytics/initialize_statistical.hpp"
#include "mediation/config/mediation_settings.hpp"
#include "mediation/core/mediation.hpp"
#include "platform/ad_consent.hpp"

namespace vialto::admux {

/// The start-up chain of `Mediation`, which owns it.
///
/// The core step (settings, configuration, the plug-in's settings) and the consent step run side by side. Consent that
/// allows ads starts the plug-in step, which waits for the core step, so that the plug-in learns the player's privacy
/// first, then starts the plug-in and the networks.
class MediationStartup {
public:
    explicit MediationStartup(Mediation& mediation);

    void Begin(std::function<void()> onCompleted);
    void InitializeUmpModule(bool fromInitialize);

    MediationState State() const { return _state; }
    const std::string& AppId() const { return _appId; }
    /// Null unless the network has initialised and the start-up is over.
    IPlatformClient* InitializedClient(Platform platform) const;

private:
    Task<MediationSettings> InitializeCoreModuleAsync();
    void ReportFirstOpen() const;
    Task<ResponseData> ChooseConfiguration();
    void ConfigurePlugin(const ResponseData& config);

    void OnConsentGathered(bool fromInitialize, bool canRequestAds, platform::ConsentStatus consentStatus,
                           const std::optional<platform::FormError>& formError);

    Task<> InitializeAdsPluginsModuleAsync();
    Task<> InitializePluginManager() const;
    /// Gives the networks that can be used.
    Task<std::set<Platform>> InitializeNetworks(std::vector<PlatformInfo> networks);
    Task<bool> InitializeConfirmingNetwork(PlatformInfo network);
    void Finish(std::set<Platform> initialized);

    Mediation& _mediation;
    /// As it was at launch.
    const bool _firstOpen;
    bool _initializeCalled = false;
    MediationState _state = MediationState::Uninitialize;
    std::function<void()> _initializedCallback;
    Task<MediationSettings> _coreStep;
    std::string _appId;
    std::set<Platform> _supportedPlatforms;
    InitializeStatistical _initializeStatistical;
};

}  // namespace vialto::admux
