#include "game/shell/loading/game_start.hpp"

#include <functional>
#include <initializer_list>
#include <utility>

#include "base/format.hpp"
#include "base/log.hpp"
#include "debugconsole/debug_box.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/wait.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/consent/privacy.hpp"
#include "framework/loader/module_loader.hpp"
#include "framework/runtime/app_runtime.hpp"
#include "framework/runtime/game_context.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/experiment_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/game_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/notification_util.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/loading/launch_record.hpp"
#include "game/shell/loading/load_modules.hpp"
#include "game/shell/loading/loading_screen.hpp"
#include "game/shell/loading/privacy_prompt.hpp"
#include "game/shell/rich_text_help.hpp"
#include "game/shell/screen_manager.hpp"
#include "game/shell/timer_controller.hpp"
#include "game/shell/ui_manager.hpp"
#include "localization/global_state.hpp"
#include "mediation/api/zenit_mediation.hpp"

namespace vialto::game {
namespace {

using nimbra::AppRuntime;
using nimbra::Environment;

constexpr int kFrameRate = 60;
/// Where the bar rests until everything has loaded.
constexpr float kFirstHalfFill = 0.6f;
constexpr Seconds kFirstHalfDuration = 1s;
constexpr Seconds kSecondHalfDuration = 500ms;

void OnEnvironmentChanged(Environment from, Environment to) {
    Log::Info(FormatPattern("Environment changed from {0} to {1}", from, to));
    Log::SetEnabled(to != Environment::Production);
}

localization::LocalLanguage StoredLanguage() {
    return GameArchive::Instance().UserConfig().LocaleLanguage();
}

std::unique_ptr<nimbra::ModuleLoader> LoaderOfModules() {
    return nimbra::ModuleLoader::WithConfig()
        .After(std::make_shared<ExperimentLoadModule>())
        .After(std::make_shared<RemoteConfigModule>())
        .After(std::make_shared<DataLoadModule>())
        .Build();
}

/// Each step is a boundary: one that throws is logged and counted, and the start-up goes on with what it has, so that
/// the player still reaches the game.
void RunSteps(std::initializer_list<std::function<void()>> steps) {
    for (const auto& step : steps) Guard(step);
}

}  // namespace

GameStart::GameStart(std::shared_ptr<IAdTool> adTool) : _adTool(std::move(adTool)) {}

GameStart::~GameStart() = default;

void GameStart::OnCreate() {
    // These outlive the scene, and must hear of every pause from the first on.
    LifeCircleManager::Instance();
    TimerController::Instance();
    AudioManager::Instance();
    RichTextHelp::Instance();
    _screen = Canvas::Create("LoadingScreen").Object().Add<LoadingScreen>();
}

Task<> GameStart::StartUp() {
    RunSteps({
        [] { UIManager::Instance().SetPanelCanvas(BuildPanelCanvas()); },
        ExperimentManager::LinkExp,
        [this] { InitLibraries(); },
        [this] { InAppLogic(); },
    });
    try {
        co_await RichTextHelp::Instance().SetLocaleLanguageAsync(StoredLanguage());
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    // Without the dialog there is nobody to wait for, so a failed check must not keep the game from loading.
    if (!Guard([this] { HandlePrivacy(); }) && !_askingConsent) ToLoading();
}

void GameStart::InitLibraries() {
    RunSteps({
        [] {
            AppRuntime::Install();
            AppRuntime::OnChangedEvent().Subscribe(OnEnvironmentChanged).Detach();
        },
        [] { console::DebugBox::SetLogCache(false, 0); },
        [] { Log::SetEnabled(AppRuntime::IsDebugPackage()); },
        [this] { InitLoadModule(); },
        [] {
            FrameLoop::SetTargetFrameRate(kFrameRate);
            Input::SetMultiTouchEnabled(false);
            ScreenManager::LogMetrics();
        },
    });
}

void GameStart::InitLoadModule() {
    _loader = LoaderOfModules();
    nimbra::ModuleLoader::SetDebugLog(AppRuntime::IsDebugPackage());
}

void GameStart::InAppLogic() {
    RunSteps({
        RecordLaunch,
        [] {
            LogUtils::ApplicationLog("ump privacy required is " +
                                     ToText(admux::ZenitMediation::Instance().UmpPrivacyOptionsRequired()));
        },
        InitSkins,
        [] { localization::GlobalState::Instance().SetLocaleLanguage(StoredLanguage()); },
        NotificationUtil::InitNotifications,
        [] { GameSettings::InitializationSign = true; },
        TimerController::InitGoldTimer,
        [] { LogUtils::ApplicationLog("App Tracking Transparency is not checked: the platform is not iOS"); },
    });
}

void GameStart::HandlePrivacy() {
    auto* privacy = nimbra::GameContext::Resolve<nimbra::IPrivacy>();
    if (!privacy) throw std::logic_error("The game cannot ask for consent without the privacy package.");
    if (privacy->PrivacyIsProcessed() || privacy->PrivacyIsRefused()) return ToLoading();

    AnalysisManager::SendNormalEvent(privacy->PrivacyAgreedVersion() >= 1 ? "ppeula_update_pv" : "privacy_pv");
    // The dialog lives in this scene, so it cannot outlive this component.
    UIManager::Instance().PushPanel(PanelType::Privacy, false, [this, privacy](BasePanel& panel) {
        panel.As<IPrivacyPrompt>().Init(privacy, [this] { ToLoading(); });
    });
    // The dialog is on its way: from here on the game loads only once the player has agreed, whatever fails.
    _askingConsent = true;
}

void GameStart::ToLoading() {
    if (std::exchange(_loadingStarted, true)) return;
    RunSteps({
        [this] { _screen->ShowBar(); },
        [this] { StartLoader(); },
        [this] { LoadTween(); },
    });
}

void GameStart::StartLoader() {
    // The step that makes the loader failed, and was counted. Without its modules there are no levels, so it is tried
    // once more; failing that, the game is entered with what it has.
    if (!_loader && !Guard([this] { _loader = LoaderOfModules(); })) {
        Log::Error("The start-up has no loader, so the game is entered without loading.");
        _loader = nimbra::ModuleLoader::WithConfig().Build();
    }
    _loader->CompletedCallback.Subscribe(*this, [this] { OnLoaded(); });
    _loader->Start(0);
}

Task<> GameStart::LoadTween() {
    const Tween firstHalf = Tween::Fill(*_screen, kFirstHalfFill, kFirstHalfDuration);
    do {
        co_await EndOfFrame();
    } while (!_loadComplete || _screen->FillAmount() == 0);
    firstHalf.Kill();
    co_await Tween::Fill(*_screen, 1, kSecondHalfDuration);
    LifeCircleManager::Instance().TransferIn(*this, [this] { InitGameScene(); });
}

void GameStart::OnLoaded() {
    // First, so that the game goes on even if the ad library fails to start.
    _loadComplete = true;
    _sentEvents = AnalysisManager::AddSendEvent(RecordKilledAd);
    AdManager::Initialize(_adTool);
}

void GameStart::InitGameScene() {
    _sentEvents.Reset();
    Scenes::Load("Game");
}

}  // namespace vialto::game
