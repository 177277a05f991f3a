// The controller's life cycle, and the building and entry of a level.
#include "game/puzzle/game_controller.hpp"

#include <utility>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "base/log.hpp"
#include "engine/assets/assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/wait.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/runtime/app_runtime.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_in_play.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/puzzle/board/board.hpp"
#include "game/puzzle/board_skins.hpp"
#include "game/puzzle/hint_solver.hpp"
#include "game/puzzle/play_records.hpp"
#include "game/puzzle/play_reporter.hpp"
#include "game/puzzle/scene_tuning.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/level_handler.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "localization/global_state.hpp"

namespace vialto::game {
namespace {

/// The dynamic difficulty notes when the player first starts this level.
constexpr int kGroupingLevel = 20;

Handle<GameController>& TheInstance() {
    static Immortal<Handle<GameController>> instance;
    return *instance;
}

}  // namespace

GameController::GameController(PlayScreens screens)
    : _screens(screens),
      _tuning(std::make_unique<SceneTuning>(SceneTuning::Load())),
      _records(std::make_unique<PlayRecords>()),
      _reporter(std::make_unique<PlayReporter>(*_records)),
      _hints(std::make_unique<HintSolver>()) {}

GameController::~GameController() = default;

GameController* GameController::Instance() {
    return TheInstance().Get();
}

int GameController::LevelIndex() {
    return LevelInPlay::LevelIndex();
}

LevelMode GameController::LevelMode() {
    return LevelInPlay::LevelMode();
}

int GameController::RankLid() {
    return LevelInPlay::RankLid();
}

NormalLevel GameController::GetNormalLevelData() {
    return LevelSettings::CurrentNormalLevelData();
}

std::optional<NormalLevel> GameController::GetSpecialLevelData() {
    return LevelSettings::CurrentSpecialLevelData();
}

int GameController::MaxSize() const {
    return _board->MaxSize();
}

bool GameController::IsHideLevel() const {
    return _board->IsHideLevel();
}

// Rebuilds a level description from the live tubes, one bottle for each. `OnVictory` sets its
// state before its pause, so callers get nothing from then on, even while the full board is still
// on screen.
std::optional<NormalLevel> GameController::GetCurrentLevel() const {
    if (_state == GameState::OnVictory) return std::nullopt;
    NormalLevel level{.levelIndex = LevelIndex(), .isHideLevel = IsHideLevel(), .bottleHeight = MaxSize()};
    for (const auto& tube : _board->Tubes()) {
        BottleData& bottle = level.bottles.emplace_back();
        for (const BallColor color : tube->GetSituation()) bottle.balls.push_back({color});
    }
    return level;
}

void GameController::OnCreate() {
    TheInstance() = *this;
    // The board comes first, as the skins and the subscription both need it. Each busy event moves
    // the operation count by one, so overlapping animations add up and the board counts as still
    // when the last has ended.
    _board = Object().AddChild("Board").Add<Board>(_tuning->board);
    _skins = Object().Add<BoardSkins>(*_board);
    _board->OnBusyEvent().Subscribe(*this, [this](bool busy) { SetOperationCount(_operationCount + (busy ? 1 : -1)); });
}

void GameController::OnBegin() {
    const ToolPanels tools = ToolPanels::Build();
    UIManager::Instance().SetToolPanel(tools);
    if (nimbra::AppRuntime::IsDebugPackage()) Assets::InstantiateAsync("DebugView", tools.popupCanvas.Get());

    // The home panel is skipped if no normal level beyond 0 is unlocked, or if the last run ended
    // during an ad.
    if (LevelSettings::MaxNormalLevel() < 1 || PrefsManager::IsAdKilled()) {
        InitializeGame();
    } else {
        UIManager::Instance().PushPanel(PanelType::Home, true);
    }
}

void GameController::OnFrame() {
    if (_isEnteredGame) InputCheck();
}

void GameController::OnTeardown() {
    _listeners.clear();
    _records->level.OnBack();
    LevelInPlay::Leave();
}

// Logs real changes only: `std::exchange` returns the old state, so setting the same state twice
// leaves one entry.
void GameController::SetState(GameState state) {
    if (std::exchange(_state, state) != state) LogUtils::GameLog("游戏控制器状态切换为" + EnumName(state));
}

// Derives the state from the count, but only between Waiting and Executing; in other states, such
// as OnVictory, the count changes alone. With two operations under way, the end of one leaves 1
// and Executing, and the end of the other gives 0 and Waiting.
void GameController::SetOperationCount(int count) {
    _operationCount = count;
    if (_state == GameState::Waiting || _state == GameState::Executing) {
        SetState(count > 0 ? GameState::Executing : GameState::Waiting);
    }
}

Task<> GameController::InitializeGame() {
    if (!_isEnteredGame) {
        const Seconds start = Clock::RealTime();
        co_await _skins->LoadAll();
        if (LevelSettings::CurrentNormalLevel() == 0) co_await _screens.gameBottom.SetGuideHand();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::RealTime() - start);
        Log::Info(fmt::format("Load Render Time: {}", elapsed.count()));
    }
    LifeCircleManager::Instance().TransferOut();
    // Tested again after the awaits: if two first calls overlap, both may load, but only the first
    // to get here builds the level and subscribes. The flag is set before the build, which lets
    // `ResetRender` refresh the skins during it.
    if (std::exchange(_isEnteredGame, true)) co_return;
    FirstCreateLevel();
    Listen();
}

void GameController::FirstCreateLevel() {
    LevelSettings::SetCurrentNormalLevel(LevelSettings::MaxNormalLevel());
    _records->ResetAttempt();
    OnRestart(GamePlayFrom::Start);
    // The app was closed during this level's victory ad, so it has been won already.
    if (PrefsManager::IsAdKilled()) OnVictory();
}

// The callbacks hold a bare `this`, so their subscriptions are kept in `_listeners`, which
// `OnTeardown` empties.
void GameController::Listen() {
    UIEventHandler& bus = UIEventHandler::Instance();
    _listeners.push_back(LifeCircleManager::Instance().OnFocusNoAd.Subscribe(
        [this] { _reporter->SendGameContinue(_board->GetSituation()); }));
    _listeners.push_back(localization::GlobalState::Instance().OnLocalLanguageChangedEvent.Subscribe(
        [this](auto) { RefreshGuideContent(); }));
    _listeners.push_back(bus.Register<>(UIEventID::EndStartBanner, [this] { RefreshGuideContent(); }));
    for (const UIEventID id : {UIEventID::OnPropRevokeUpdate, UIEventID::OnPropTubeUpdate}) {
        _listeners.push_back(bus.Register<int>(id, [this](int) { UpdatePropUI(); }));
    }
}

// The order matters. `TakeLevelData` comes first because it enters the level from which
// `LevelMode` and `LevelIndex` answer in the later steps. `ClearBoard` stops what still runs for
// the old board before `Build` fills it anew. The extra tube is restored after `Build`, as its
// capacity may depend on the new level's height, and before `Relocate`, so that it gets a place in
// the layout.
void GameController::OnRestart(GamePlayFrom from) {
    const NormalLevel level = TakeLevelData();
    RecordLevelStart(from);
    ClearBoard();
    _board->Build(level);
    RestoreExtraTube(from);
    ResetRender();
    _board->Relocate(LevelMode());
    ResetHud();
    _records->round.StartRound();
    OnEnter();
    // Even though the entry holds a count: the state follows when the first tube starts to move.
    SetState(GameState::Waiting);
}

// `ArriveSpecial` picks the source. If it is set while there is no special level, `value()` throws
// `std::bad_optional_access`, before the old board or its records have been touched.
NormalLevel GameController::TakeLevelData() {
    NormalLevel level = ArriveSpecial ? GetSpecialLevelData().value() : GetNormalLevelData();
    LevelInPlay::Enter(ArriveSpecial ? LevelMode::Special : LevelMode::Classic, level.levelIndex);
    LogUtils::LevelLog(fmt::format("创建关卡数据，当前关卡id{}，最大管长{}", level.levelIndex, level.bottleHeight));
    return level;
}

void GameController::RecordLevelStart(GamePlayFrom from) {
    // A first arrival is counted and noted as one, or a kill between would have the next launch count it again.
    const nimbra::ArchiveBatch start;
    GameArchive& archive = GameArchive::Instance();
    // Must be asked before `UpdateFirstArrive` below, which notes the very arrival that this asks
    // about.
    if (LevelSettings::CheckFirstArrive(LevelMode())) {
        AnalysisArchive& analysis = archive.AnalysisArchive();
        LevelMode() == LevelMode::Special ? analysis.AddCumulateSpecial() : analysis.AddCumulateLevel();
    }
    PlayReporter::SendGameNewStart(from);
    LevelHandler::Instance().OnLevelArrived(LevelSettings::CurrentNormalLevel());
    LevelSettings::UpdateFirstArrive(LevelMode(), LevelIndex());

    const bool restart = from == GamePlayFrom::Restart;
    _records->level.LevelStart(LevelIndex(), LevelMode(), restart);
    // Sent before `ResetAttempt`, as the reporter works on these records.
    if (restart) _reporter->SendGameRestart();
    _records->ResetAttempt();
    if (!restart && LevelIndex() == kGroupingLevel) archive.DynamicArchive().MarkLevel20StartTime();
}

void GameController::ClearBoard() {
    // The old routines are stopped first, or a delayed entrance would wake up on the new board and
    // lower its counters. A stopped routine does not reach its own decrement, which is why both
    // counters are set to zero below.
    for (const Task<>& routine : std::exchange(_boardRoutines, {})) routine.Stop();
    _board->Clear();
    _operationCount = 0;
    _entrances = 0;
    _guideStep = GuideStep::Lift;
    _isAdReward = false;
    ResetRevokeProps();
}

void GameController::KeepUntilRebuild(const Task<>& routine) {
    // Finished routines are dropped at each addition, so the list does not grow through a long
    // level.
    std::erase_if(_boardRoutines, [](const Task<>& kept) { return !kept.IsRunning(); });
    _boardRoutines.push_back(routine);
}

void GameController::ResetHud() {
    IGameUI& hud = _screens.gameUI;
    hud.ChangeTopLevel(LevelMode(), LevelIndex());
    hud.ChangeSetting(LevelMode());
    UpdatePropUI();
    hud.VisibleButtons(LevelSettings::CurrentNormalLevel() > 0);
    // Stays hidden until `EnterHud` shows it after its delay.
    hud.VisibleGroup(false);
    AdManager::ShowBanner();
}

void GameController::OnEnter() {
    // One each for `EnterHud`, `EnterBanner` and `EnterPlayground`, which lower it once at their
    // end. While `EnterWhenOffersEnd` waits, the last two have not begun, so the count is at least
    // 2 and the level is still entering.
    _entrances = 3;
    KeepUntilRebuild(EnterHud());
    KeepUntilRebuild(EnterWhenOffersEnd());
}

Task<> GameController::EnterHud() {
    co_await Delay(_tuning->topEnterDelay);
    _screens.gameUI.VisibleGroup(true);
    _screens.gameUI.Restart();
    --_entrances;
}

Task<> GameController::EnterWhenOffersEnd() {
    while (LevelHandler::OperationCount != 0) co_await EndOfFrame();
    // Neither is awaited, so the banner and the tubes enter side by side. Both are kept, so that a
    // rebuild stops them as well.
    KeepUntilRebuild(EnterBanner());
    KeepUntilRebuild(EnterPlayground());
}

Task<> GameController::EnterBanner() {
    if (!PrefsManager::IsAdKilled()) {
        co_await Delay(_tuning->bannerEnterDelay);
        UIManager::Instance().PushPanel(PanelType::StartBanner);
    }
    // Lowered even if no banner was shown, or the entrance would not come to an end.
    --_entrances;
}

Task<> GameController::EnterPlayground() {
    // Holds one operation through the whole entrance. If one tube comes to rest before the next
    // starts, the count falls to 1 and not to 0, so the state does not slip back to Waiting
    // between tubes.
    SetOperationCount(_operationCount + 1);
    const bool paced = !PrefsManager::IsAdKilled();
    if (paced) co_await Delay(_tuning->enterDelay);
    // A copy, as an extra tube may join meanwhile.
    for (const auto& tube : Board::Bottles(_board->Tubes())) {
        // A tube that is not awaiting entry is passed over, but its delay still runs.
        if (tube->IsAwaitingEntry()) tube->DoEnter();
        if (paced) co_await Delay(_tuning->bottleEnterDelay);
    }
    // Lowered before the count, so that when the next line lets play go on, the tubes no longer
    // count as entering.
    --_entrances;
    SetOperationCount(_operationCount - 1);
}

void GameController::ResetRender() {
    if (_isEnteredGame) _skins->Refresh();
}

}  // namespace vialto::game
