#include "mediation/core/mediation.hpp"

#include <stdexcept>
#include <utility>

#include "framework/runtime/app_runtime.hpp"
#include "mediation/bridge/ad_client.hpp"
#include "mediation/bridge/command_bridge.hpp"
#include "mediation/bridge/native_client_factory.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/config/library_settings.hpp"
#include "mediation/config/mediation_parameter.hpp"
#include "mediation/core/device_recognizer.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/core/mediation_behavior.hpp"
#include "mediation/core/mediation_startup.hpp"
#include "mediation/core/results.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/utils2.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

std::shared_ptr<RequestParameter> FullScreenRequest(AdFormat format, std::string scene, std::string placementId,
                                                    const LoadExtras& extraParams) {
    auto reqParam = std::make_shared<RequestParameter>(format, std::move(scene), std::move(placementId));
    reqParam->MergeExtraParams(extraParams);
    return reqParam;
}

}  // namespace

Mediation& Mediation::Instance() {
    static Immortal<Mediation> instance;
    return *instance;
}

// Nothing that is called from here may ask for the instance, as the library's logger does.
Mediation::Mediation()
    : _testMode(nimbra::AppRuntime::IsDebugPackage() || IsTestRunnerPackage()),
      _debugMode(_testMode),
      _apiImpl(std::make_unique<MediationApiImpl>()),
      _startup(std::make_unique<MediationStartup>(*this)) {
    MediationBehavior::Instance();
    DeepLinkProcessor::OnLaunch();
}

Mediation::~Mediation() = default;

void Mediation::InitializeAsync(std::function<void()> onCompleted) {
    _startup->Begin(std::move(onCompleted));
}

void Mediation::InitializeUmpModule(bool fromInitialize) {
    _startup->InitializeUmpModule(fromInitialize);
}

MediationState Mediation::State() const {
    return _startup->State();
}

Task<> Mediation::LoadMonitorConfig() {
    if (IsTestRunnerPackage() || !IsMonitorAdOn()) co_return;
    const std::string text = (co_await MediationDebugger::GetPhoneMonitorConfigAsync()).value_or("");
    if (text.empty()) {
        throw std::runtime_error(
            "Mediation Monitor config file is not exist or it's content is null or empty, Please check it!");
    }
    std::optional<Response> response = Response::TryParse(text);
    if (!response || !response->data) throw std::runtime_error("Mediation Monitor config file parse failed!");
    _apiImpl->SetSessionData(std::move(response->data->controller), std::move(response->data->config_global));
    L::D("MonitorConfig 加载完成");
}

void Mediation::LoadBanner(std::string scene, std::string placementId, AdSize adSize, AdPosition adPosition,
                           BannerAdCallback onRawSingleLoadedEvent, BannerAdCallback onSingleLoadedEvent,
                           SessionCallback onSessionCallback) {
    auto reqParam =
        std::make_shared<BannerRequestParameter>(std::move(scene), std::move(placementId), adPosition, adSize);
    if (!Admit(reqParam, onSessionCallback)) return;
    Api().LoadBanner(std::move(reqParam), std::move(onRawSingleLoadedEvent), std::move(onSingleLoadedEvent),
                     std::move(onSessionCallback));
}

void Mediation::LoadInterstitial(std::string scene, std::string placementId, FullScreenAdCallback onSingleLoadedEvent,
                                 SessionCallback onSessionCallback, const LoadExtras& extraParams) {
    auto reqParam = FullScreenRequest(AdFormat::Interstitial, std::move(scene), std::move(placementId), extraParams);
    if (!Admit(reqParam, onSessionCallback)) return;
    Api().LoadInterstitial(std::move(reqParam), std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

void Mediation::LoadReward(std::string scene, std::string placementId, FullScreenAdCallback onSingleLoadedEvent,
                           SessionCallback onSessionCallback, const LoadExtras& extraParams) {
    auto reqParam = FullScreenRequest(AdFormat::Reward, std::move(scene), std::move(placementId), extraParams);
    if (!Admit(reqParam, onSessionCallback)) return;
    Api().LoadReward(std::move(reqParam), std::move(onSingleLoadedEvent), std::move(onSessionCallback));
}

bool Mediation::Admit(const std::shared_ptr<RequestParameter>& reqParam,
                      const SessionCallback& onSessionCallback) const {
    if (IsInitialSucceed()) return true;
    onSessionCallback(SessionResult::WithFailed(MediationError::NotInitMediation, reqParam));
    return false;
}

IMediationApi& Mediation::Api() {
    return _apiDelegate ? *_apiDelegate : *_apiImpl;
}

IPlatformClient* Mediation::GetPlatformClient(Platform platform) const {
    return _startup->InitializedClient(platform);
}

bool Mediation::IsSupport(Platform platform, AdFormat adFormat) const {
    const IPlatformClient* client = GetPlatformClient(platform);
    return client && client->IsSupport(platform, adFormat);
}

bool Mediation::IsSingleAd(Platform platform, AdFormat adFormat) {
    return platform == Platform::Applovin && (adFormat == AdFormat::Banner || adFormat == AdFormat::Reward);
}

bool Mediation::IsSingleAdClient(const IBridgedAdClient& adClient) {
    return IsSingleAd(adClient.GetPlatform(), adClient.Format());
}

bool Mediation::IsRevenueAd(Platform platform, AdFormat /*adFormat*/) {
    return platform == Platform::Facebook || platform == Platform::Adx || platform == Platform::Applovin;
}

bool Mediation::IsFullScreenAdFormat(AdFormat adFormat) {
    return adFormat == AdFormat::Interstitial || adFormat == AdFormat::Reward;
}

bool Mediation::IsShowLog() {
    return L::ShowLog();
}

bool Mediation::IsMonitorAdOn() {
    return AdMonitorHelper::IsMonitorAdOn();
}

bool Mediation::UseTemplateAd() {
    return AdMonitorHelper::UseTemplateAd();
}

bool Mediation::IsTestRunnerPackage() {
    return platform::Get<platform::IDevice>().App().id == LibrarySettings::Current().testRunnerPackage;
}

const std::string& Mediation::AppId() const {
    return _startup->AppId();
}

std::string Mediation::GetRuntimeAdsConfigUrl() const {
    const MediationParameter parameter(AppId(), LanguageUtil::GetLanguageCode());
    return "https://" + DomainDistribution::DistributeDomain() + "/Api/getConfigList?" + parameter.ToGetParameters();
}

bool Mediation::IsPadDevice() const {
    return _recognizer ? _recognizer->IsPadDevice() : DefaultDeviceRecognizer().IsPadDevice();
}

bool Mediation::AdaptiveBanner() {
    return PluginManagerHelper::AdaptiveBanner();
}

void Mediation::SetAdaptiveBanner(bool adaptive) {
    PluginManagerHelper::SetAdaptiveBanner(adaptive);
}

MediationBehavior& Mediation::Context() {
    return MediationBehavior::Instance();
}

INativeClientFactory& Mediation::GetNativeClientFactory() {
    static Immortal<NativeClientFactory> factory;
    return *factory;
}

CommandBridge& Mediation::GetCommandBridge() {
    static Immortal<std::unique_ptr<CommandBridge>> bridge(GetNativeClientFactory().BuildCommandBridge());
    return **bridge;
}

Target Mediation::GetTarget() {
    return GetNativeClientFactory().GetTarget();
}

Path Mediation::PersistentDataPath() {
    return platform::Get<platform::IDevice>().DataFolder();
}

std::string Mediation::ControllerFileName() {
    return "mediation_default_controller_" + TargetExtensions::ToLowerInvariantString(GetTarget());
}

}  // namespace vialto::admux
