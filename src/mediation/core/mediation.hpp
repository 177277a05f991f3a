#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/describe/enum.hpp>

#include "base/files.hpp"
#include "base/immortal.hpp"
#include "base/task.hpp"
#include "mediation/api/ad_types.hpp"
#include "mediation/core/mediation_api.hpp"
#include "mediation/core/request_parameter.hpp"

namespace vialto::admux {

class CommandBridge;
class IBridgedAdClient;
class IDeviceRecognizer;
class INativeClientFactory;
class IPlatformClient;
class MediationApiImpl;
class MediationBehavior;
class MediationStartup;

/// It stays `Uninitialize` until consent allows ads, and never leaves `Initialized`.
BOOST_DEFINE_ENUM_CLASS(MediationState, Uninitialize, Initializing, Initialized, InitializeFailed)

/// The core of the ad library: it is started once, and from then on every load passes through it. Main thread only.
class Mediation {
public:
    static constexpr char kVersionName[] = "7.9.2";
    static constexpr int kVersionCode = 2235;
    /// The name of the settings resource.
    static constexpr char kConfigFileName[] = "zenit_mediation_config";

    static Mediation& Instance();

    // Start-up

    /// `onCompleted` runs when the networks have started or failed to. Later calls are ignored.
    void InitializeAsync(std::function<void()> onCompleted);
    /// Gathers consent again, and starts the networks if that now allows ads. Does nothing before `InitializeAsync`.
    void InitializeUmpModule(bool fromInitialize);

    MediationState State() const;
    bool IsInitialSucceed() const { return State() == MediationState::Initialized; }
    bool IsInitialComplete() const { return IsInitialSucceed() || State() == MediationState::InitializeFailed; }

    /// With the ad monitor on, puts the tester's monitor file in force. Fails if that is missing or unreadable.
    Task<> LoadMonitorConfig();

    // Loads. Until the library is initialised they are answered at once with `NotInitMediation`.

    void LoadBanner(std::string scene, std::string placementId, AdSize adSize, AdPosition adPosition,
                    BannerAdCallback onRawSingleLoadedEvent, BannerAdCallback onSingleLoadedEvent,
                    SessionCallback onSessionCallback);
    void LoadInterstitial(std::string scene, std::string placementId, FullScreenAdCallback onSingleLoadedEvent,
                          SessionCallback onSessionCallback, const LoadExtras& extraParams = {});
    void LoadReward(std::string scene, std::string placementId, FullScreenAdCallback onSingleLoadedEvent,
                    SessionCallback onSessionCallback, const LoadExtras& extraParams = {});

    /// The delegate if there is one, else the plain API.
    IMediationApi& Api();
    /// `api` must live for the process.
    void SetApiDelegate(IMediationApi& api) { _apiDelegate = &api; }
    MediationApiImpl& ApiImpl() { return *_apiImpl; }

    // Networks

    /// Null unless the network has initialised.
    IPlatformClient* GetPlatformClient(Platform platform) const;
    bool IsSupport(Platform platform, AdFormat adFormat) const;

    /// Whether the network keeps one native ad per unit, so that all requests share one client.
    static bool IsSingleAd(Platform platform, AdFormat adFormat);
    static bool IsSingleAdClient(const IBridgedAdClient& adClient);
    /// Whether the network says what a loaded ad is worth.
    static bool IsRevenueAd(Platform platform, AdFormat adFormat);
    /// Whether the network gets its ads from others.
    static bool IsMediationPlatform(Platform platform) { return platform == Platform::Applovin; }
    static bool IsFullScreenAdFormat(AdFormat adFormat);

    // Switches and facts

    /// In a debug package networks are asked for test ads, and the tester's tools work.
    bool TestMode() const { return _testMode; }
    /// Switches the log. It starts as `TestMode`.
    bool DebugMode() const { return _debugMode; }
    void SetDebugMode(bool debug) { _debugMode = debug; }
    static bool IsShowLog();
    static bool IsMonitorAdOn();
    static bool UseTemplateAd();
    static bool IsTestRunnerPackage();
    static constexpr bool IsEditorAndDevMode() { return false; }
    static constexpr bool IsDevMode() { return false; }
    static constexpr bool IsPublishingMode() { return false; }

    /// Empty until the start-up has read the settings.
    const std::string& AppId() const;
    /// Where the backend last saw this device.
    const std::string& CountryCode() const { return _countryCode; }
    void SetCountryCode(std::string countryCode) { _countryCode = std::move(countryCode); }
    std::string GetRuntimeAdsConfigUrl() const;

    bool IsPadDevice() const;
    /// Null goes back to the default.
    void SetDeviceRecognizer(std::shared_ptr<IDeviceRecognizer> recognizer) { _recognizer = std::move(recognizer); }
    static bool AdaptiveBanner();
    static void SetAdaptiveBanner(bool adaptive);

    static MediationBehavior& Context();
    static INativeClientFactory& GetNativeClientFactory();
    static CommandBridge& GetCommandBridge();
    static Target GetTarget();

    static Path PersistentDataPath();
    static Path CacheFilePath() { return PersistentDataPath() / "_cache_m"; }
    static Path PhoneMonitorConfigFilePath() { return PersistentDataPath() / "_monitor_config_m.json"; }
    /// The name of the resource with the built-in configuration.
    static std::string ControllerFileName();

private:
    friend class Immortal<Mediation>;

    Mediation();
    ~Mediation();

    /// Answers the request itself, unless loads are being served.
    bool Admit(const std::shared_ptr<RequestParameter>& reqParam, const SessionCallback& onSessionCallback) const;

    const bool _testMode;
    bool _debugMode;
    std::string _countryCode;
    std::shared_ptr<IDeviceRecognizer> _recognizer;
    std::unique_ptr<MediationApiImpl> _apiImpl;
    IMediationApi* _apiDelegate = nullptr;
    std::unique_ptr<MediationStartup> _startup;
};

}  // namespace vialto::admux
