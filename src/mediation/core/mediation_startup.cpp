/*
 * Brings the library up in three steps: core, consent and plug-in. `Begin` starts the first two
 * side by side; the core step loads settings and configuration, while the consent step decides
 * whether ads may be requested at all. Only a positive answer starts the plug-in step, which waits
 * for the core step to end, starts the networks and records which of them are usable. `_state`
 * keeps that step from running twice at a time or again after a success, and `_coreStep` carries
 * the settings across.
 */
#include "mediation/core/mediation_startup.hpp"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/task_tools.hpp"
#include "base/text.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "mediation/analytics/mediation_analytic_api.hpp"
#include "mediation/bridge/app_info.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/bridge/platform_extension.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/config/kx_remote_config.hpp"
#include "mediation/config/mediation_config_manager.hpp"
#include "mediation/consent/privacy_module.hpp"
#include "mediation/consent/ump_controller.hpp"
#include "mediation/core/exception_handler.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/loaders/fullscreen_ad_killed_helper.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/storage/database_handler.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

using nimbra::MainThreadSyncContext;
using platform::ConsentStatus;

void LogUnobservedException(ExceptionType type, const std::string& condition, const std::string& stackTrace) {
    if (type != ExceptionType::Unobserved) return;
    L::D(
        fmt::format("ExceptionHandler::type={}↓↓↓\n"
                    "**********condition**********\n{}\n**********condition**********\n\n"
                    "**********stackTrace**********\n{}\n**********stackTrace**********\n\n\n",
                    EnumName(type), condition, stackTrace));
}

// Tells the consent round of the start-up from one opened later, which logs the same lines without
// the prefix.
std::string_view ConsentLogPrefix(bool fromInitialize) {
    return fromInitialize ? "InitializeAsync " : "";
}

std::string_view Interpretation(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "未识别出用户国家，不弹UMP弹窗，UMP拒绝加载广告，请检查网络设置";
        case ConsentStatus::Obtained:
            return "识别为欧盟用户，弹UMP弹窗，UMP同意加载广告";
        case ConsentStatus::NotRequired:
            return "识别为非欧盟用户，不弹UMP弹窗，UMP同意加载广告";
        case ConsentStatus::Required:
            break;
    }
    return "";
}

/// False if the network's client threw.
bool TryInitialize(const PlatformInfo& network, InitializedCallback callback) {
    // The lookup of the client is inside the block too, so a throw from either call counts as a
    // failed start. With a null callback, true means no more than that nothing was thrown.
    try {
        PlatformExtension::GetPlatformClient(network.platformId).Initialize(network, std::move(callback));
        return true;
    } catch (...) {
        L::I(fmt::format("{}初始化失败:{}", EnumName(network.platformId), MessageOf(std::current_exception())));
        return false;
    }
}

/// How long the start-up waits for a network to confirm its start. Starting an SDK takes it a round trip or two to its
/// servers, so it gets the patience that the library gives one ad request and its own configuration fetch over the
/// same connection. A network that has not answered by then is left out for the whole run, whereas the wait only
/// delays the first ads, so the bound errs on the long side.
constexpr Seconds kNetworkStartLimit = 30s;

/// Passes on the first answer only: a network that answers after its time is up changes nothing.
InitializedCallback FirstAnswerOnly(Platform platform, InitializedCallback callback) {
    // The flag is shared because the deadline and the network hold copies of this function. The
    // first call finds false and passes its answer on; each later one finds true and only logs. If
    // the deadline has answered false, a later true from the network is dropped.
    return [platform, callback = std::move(callback), answered = std::make_shared<bool>(false)](bool succeed) {
        if (!std::exchange(*answered, true)) return callback(succeed);
        // The network's own line has just told of its start; this one says that it no longer counts.
        L::I(fmt::format("{}初始化的回应来得太晚,已按失败计,不再改变", EnumName(platform)));
    };
}

void SendTpxStrategy() {
    // Without a value the device belongs to neither group, and no event is sent.
    if (const std::optional<bool> enabled = KXRemoteConfig::IsTpxEnable()) {
        AnalysisModule::SendEvent("lib_tpx_group", {{"group", *enabled ? "B" : "A"}});
    }
}

}  // namespace

// The first-open mark is read here and kept, because the core step clears the stored one. The
// consent step, which begins after it, still needs the value this launch started with.
MediationStartup::MediationStartup(Mediation& mediation) : _mediation(mediation), _firstOpen(AdPrefs::IsFirstOpen()) {}

// Null for every network until `Finish` has stored the set, even for one that has already
// confirmed its start.
IPlatformClient* MediationStartup::InitializedClient(Platform platform) const {
    return _supportedPlatforms.contains(platform) ? &PlatformExtension::GetPlatformClient(platform) : nullptr;
}

void MediationStartup::Begin(std::function<void()> onCompleted) {
    MainThreadSyncContext::CheckMainThreadContext();
    // Only the first call has an effect; the callback of a later one is not kept.
    if (std::exchange(_initializeCalled, true)) return;
    L::I("InitializeAsync -> 开始");
    _initializedCallback = std::move(onCompleted);
    _initializeStatistical.OnInitializeStart();

    // Must be stored before the consent step begins: consent may be answered inside that call, and
    // the plug-in step then waits on this very task.
    _coreStep = InitializeCoreModuleAsync();
    Extensions::CheckException(_coreStep);
    InitializeUmpModule(true);
    FullscreenAdKilledHelper::OnApplicationLaunch();
}

// The core step

Task<MediationSettings> MediationStartup::InitializeCoreModuleAsync() {
    L::I("InitializeAsync 初始化Core模块 -> 开始");
    _initializeStatistical.OnInitializeCoreStart();
    if (_mediation.TestMode() && _mediation.DebugMode()) {
        ExceptionHandler::ExceptionEvent().Subscribe(LogUnobservedException).Detach();
        ExceptionHandler::Install();
    }
    if (_firstOpen) ReportFirstOpen();
    DatabaseHandler::GetInstance().InitAsync();
    KXRemoteConfig::Init();
    MediationAnalyticApi::Proxy();

    MediationSettings settings = co_await MediationSettings::RetrieveAsync();
    // Set before the configuration is chosen, since the built-in one is looked up by this id.
    _appId = settings.TargetAppId();
    L::I("Mediation AppId : " + _appId);

    const ResponseData config = co_await ChooseConfiguration();
    _mediation.ApiImpl().SetSessionData(config.controller, config.config_global);
    co_await _mediation.LoadMonitorConfig();
    // Has to happen inside this step: the plug-in step waits for its end, and so finds privacy and
    // placements already set.
    ConfigurePlugin(config);
    // Not awaited, so a slow server does not hold up the networks. It starts after the cached
    // configuration has been read, and this run keeps what it has chosen.
    MediationApiImpl::RefreshMediationConfig();

    _initializeStatistical.OnInitializeCoreEnd();
    L::I("InitializeAsync 初始化Core模块 -> 结束");
    co_return settings;
}

void MediationStartup::ReportFirstOpen() const {
    const int64_t now = GameTime::GetTimestamps();
    AdPrefs::SetNotFirstOpen();
    AdPrefs::SetFirstOpenTime(now);
    AnalysisModule::SendEvent("lib_ad_fot",
                              {{"first_install_time", AppInfo::GetAppFirstInstallTime()}, {"first_open_time", now}});
}

// Prefers the cached configuration and falls back on the built-in one when the cache is missing or
// lists no placements. In the fallback the cached country and region values stay; only
// `controller` and `config_global` are replaced.
Task<ResponseData> MediationStartup::ChooseConfiguration() {
    ResponseData config = (co_await MediationConfigManager::GetCachedConfig()).value_or(ResponseData());
    // The cached country only fills a gap; a code that is already set wins.
    if (IsBlank(_mediation.CountryCode())) _mediation.SetCountryCode(config.ip_country);
    if (!config.controller.empty()) co_return config;

    // The built-in configuration knows nothing of where this device is, so only its placements and switches count.
    L::I("未发现Mediation缓存配置,读取缺省配置");
    ResponseData builtIn = co_await MediationConfigManager::GetDefaultConfig(_appId);
    config.controller = std::move(builtIn.controller);
    config.config_global = std::move(builtIn.config_global);
    config.config_global.SetAdxSwitch(AdxSwitch::NONE);
    co_return config;
}

void MediationStartup::ConfigurePlugin(const ResponseData& config) {
    const bool privacyRefused = PrivacyModule::IsPrivacyRefused();
    PluginManagerHelper::SetPrivacyRefused(privacyRefused);
    // Only 1 counts as such a region; 0 or -1, for instance, give false. The statistics below
    // receive the raw number instead.
    PluginManagerHelper::SetDoNotSellRegion(config.do_not_sell_region == 1);
    _initializeStatistical.OnSetDoNotSellInfo(config.do_not_sell_region, privacyRefused);
    PluginManagerHelper::SetApplovinPlacementIds(config.controller);
    PluginManagerHelper::SetTradPlusConfig(config.config_global.tradplus);
    PluginManagerHelper::SetMaxAdxMockInfo(config.config_global.max_adx_mock_info);
    PluginManagerHelper::SetTpxStrategy();
}

// The consent step

void MediationStartup::InitializeUmpModule(bool fromInitialize) {
    // Before `Begin` there is no core step for the plug-in step to wait on, so the call does
    // nothing.
    if (!_initializeCalled) return;
    L::I(fmt::format("{}初始化UMP模块 -> 开始", ConsentLogPrefix(fromInitialize)));
    _initializeStatistical.OnInitializeUmpStart();
    // The permission and the status are read when the callback runs, so they reflect the player's
    // answer. The callback holds `this`, which must still exist by then.
    UmpController::GatherConsent(_firstOpen, [this, fromInitialize](const std::optional<platform::FormError>& error) {
        OnConsentGathered(fromInitialize, UmpController::CanRequestAds(), UmpController::ConsentStatus(), error);
    });
}

void MediationStartup::OnConsentGathered(bool fromInitialize, bool canRequestAds, ConsentStatus consentStatus,
                                         const std::optional<platform::FormError>& formError) {
    L::I(fmt::format("{}初始化UMP模块 -> 结束(结果 => canRequestAd={}, consentStatus={}, errorCode={}, errorMsg={})",
                     ConsentLogPrefix(fromInitialize), ToText(canRequestAds), EnumName(consentStatus),
                     formError ? ToText(formError->errorCode) : "", formError ? formError->message : ""));
    L::I(fmt::format("UMP结果解读 -> {}", Interpretation(consentStatus)));
    // Permission alone decides. A form error is logged but does not stop the networks, for example
    // when an earlier consent still allows requests. Without permission the start-up stays open,
    // and a later consent round can complete it.
    if (canRequestAds) {
        PluginManagerHelper::SetUmpConsentStatus(consentStatus);
        Extensions::CheckException(InitializeAdsPluginsModuleAsync());
    }
    if (fromInitialize) _initializeStatistical.OnInitializeUmpEnd(canRequestAds);
}

// The plug-in step

Task<> MediationStartup::InitializeAdsPluginsModuleAsync() {
    MainThreadSyncContext::CheckMainThreadContext();
    // A failed attempt passes this check, so a later consent round tries the networks again. The
    // state changes before the first wait, so a second call made during it turns back here.
    if (_state == MediationState::Initializing || _state == MediationState::Initialized) co_return;
    _state = MediationState::Initializing;

    // The plug-in starts only once the core step has told it of the player's privacy and of the placements, since its
    // networks act on them from their first moment. The core step reports its own failure; without its settings no
    // network can start, and the game is told so.
    co_await FromCallback([this](TaskSource<> ended) { _coreStep.OnCompleted([ended] { ended.SetResult(); }); });
    std::set<Platform> initialized;
    // The wait above ends on failure as well and does not rethrow. A faulted core step leaves the
    // set empty, which `Finish` treats as a failed start.
    if (!_coreStep.IsFaulted()) {
        co_await InitializePluginManager();
        initialized = co_await InitializeNetworks(_coreStep.Result().SupportedRuntimePlatforms());
    }
    Finish(std::move(initialized));
}

Task<> MediationStartup::InitializePluginManager() const {
    L::I("InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 开始");
    L::I("调用平台插件初始化");
    co_await FromCallback([this](TaskSource<> done) {
        // Only the end of the call is awaited; the flag it delivers is not used, and the networks
        // are started either way.
        PluginManagerHelper::Initialize(_mediation.TestMode(), L::ShowLog(), [done](bool) { done.SetResult(); });
    });
    L::I("平台插件初始化完成");
    L::I("InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 结束");
}

// Networks that need no confirmation are started first and count as initialized unless they throw.
// The others count only once they have answered with success.
Task<std::set<Platform>> MediationStartup::InitializeNetworks(std::vector<PlatformInfo> networks) {
    L::I("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 开始");
    _initializeStatistical.OnInitializeThirdAdsSdkStart();

    std::set<Platform> initialized;
    std::vector<PlatformInfo> confirming;
    for (const PlatformInfo& network : networks) {
        if (PlatformExtension::IsInitSucceedRequired(network.platformId)) {
            confirming.push_back(network);
        } else if (TryInitialize(network, nullptr)) {
            initialized.insert(network.platformId);
        }
    }
    std::vector<Task<bool>> answers;
    answers.reserve(confirming.size());
    // All confirming networks are started before the first is awaited, so their waits overlap:
    // three that stay silent cost about 30 seconds together, not 90.
    for (const PlatformInfo& network : confirming) answers.push_back(InitializeConfirmingNetwork(network));
    for (size_t i = 0; i < answers.size(); ++i) {
        // `answers` and `confirming` share their order, so index `i` names the network that gave
        // the answer.
        if (co_await answers[i]) initialized.insert(confirming[i].platformId);
    }

    _initializeStatistical.OnInitializeThirdAdsSdkEnd();
    L::I(fmt::format("所有平台初始化完成.初始化成功的平台数为：{}", initialized.size()));
    co_return initialized;
}

Task<bool> MediationStartup::InitializeConfirmingNetwork(PlatformInfo network) {
    // Lives in the coroutine, which stays suspended until an answer arrives, so the lambda below
    // can hold it by reference.
    Subscription deadline;
    const bool success = co_await FromCallback<bool>([&](TaskSource<bool> done) {
        _initializeStatistical.ExecuteInitializePlatform(
            network, [done](bool succeed) { done.SetResult(succeed); },
            [&deadline](const PlatformInfo& info, const InitializedCallback& callback) {
                const InitializedCallback answer = FirstAnswerOnly(info.platformId, callback);
                // The timer is set before the network starts. A network that answers inside
                // `Initialize` thus finds it in place, and the reset below can cancel it.
                deadline = MainQueue::PostAfter(kNetworkStartLimit, [answer, platform = info.platformId] {
                    L::I(fmt::format("{}初始化超时:{}秒内没有回应,按失败计", EnumName(platform),
                                     kNetworkStartLimit.count()));
                    answer(false);
                });
                // A client that throws is answered for at once instead of using up the time limit.
                // If it had already answered before throwing, that answer stands.
                if (!TryInitialize(info, answer)) answer(false);
            });
    });
    // Cancels the timer, which would otherwise log a timeout for a network that has answered.
    deadline.Reset();
    if (success && network.platformId == Platform::Applovin) SendTpxStrategy();
    co_return success;
}

// One working network is enough for success. The state and the set are stored before the callback
// runs, so the game can already use `InitializedClient` inside it.
void MediationStartup::Finish(std::set<Platform> initialized) {
    const bool success = !initialized.empty();
    _state = success ? MediationState::Initialized : MediationState::InitializeFailed;
    _supportedPlatforms = std::move(initialized);
    L::I(fmt::format("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 结束({})",
                     success ? "状态为初始化成功" : "状态为初始化失败，无成功平台"));

    _initializeStatistical.OnInitializeEnd(success);
    L::I("InitializeAsync -> 结束");
    // Cleared before it is called, so the game hears once, of success or failure alike. If a later
    // consent round succeeds after a failed attempt, it changes the state but does not call again.
    if (const auto callback = std::exchange(_initializedCallback, nullptr)) callback();
}

}  // namespace vialto::admux
