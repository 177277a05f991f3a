#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/subscription.hpp"
#include "base/task.hpp"
#include "engine/scene/component.hpp"
#include "game/levels/level.hpp"
#include "game/puzzle/play_screens.hpp"
#include "game/puzzle/play_types.hpp"

namespace vialto::game {

class Board;
class BoardSkins;
class BottleEntity;
class HintSolver;
class PlayReporter;
struct PlayRecords;
struct SceneTuning;

/// Plays levels: builds the board, turns taps into moves, serves the props and books the wins. The scene "Game" has
/// one, which builds the camera, the background and the board below its own object.
class GameController final : public Component {
public:
    /// Extra-tube uses in a level.
    static constexpr int kNormalBottleLimit = 4;
    static constexpr int kSpecialBottleLimit = 1;

    /// Reads its tuning from the assets, and throws if that is missing or malformed.
    explicit GameController(PlayScreens screens);
    ~GameController() override;

    /// Null outside the scene "Game".
    static GameController* Instance();
    /// Once a level has been built, for the rest of the process.
    static bool IsEnteredGame() { return _isEnteredGame; }
    /// The level's number; before the game is entered, that of the next normal level.
    static int LevelIndex();
    static game::LevelMode LevelMode();
    static int RankLid();
    /// The next level to build is the current special one.
    static inline bool ArriveSpecial = false;
    static constexpr game::SpecialMode SpecialMode = game::SpecialMode::LongBottle;
    /// The current levels of the catalog, as they start.
    static NormalLevel GetNormalLevelData();
    static std::optional<NormalLevel> GetSpecialLevelData();

    /// The balls of a colour, which is the height of the level's tubes.
    int MaxSize() const;
    bool IsHideLevel() const;
    /// The board as it stands, free slots as `Empty`; nothing once it is won.
    std::optional<NormalLevel> GetCurrentLevel() const;
    const Board& GetBoard() const { return *_board; }

    GameState State() const { return _state; }
    /// Nothing moves, so the buttons answer.
    bool CanProp() const { return _state == GameState::Waiting; }
    /// The animations and waits under way.
    int OperationCount() const { return _operationCount; }
    /// From a level's start until its buttons show, every tube has been sent in and its start banner asked for.
    bool IsEntering() const { return _entrances > 0; }

    // From level to level

    /// Opens the cover; the first time, after loading the skins and before building the highest unlocked level.
    Task<> InitializeGame();
    /// Builds the current level and starts it.
    void OnRestart(GamePlayFrom from);
    /// Both close the top panel first.
    void ToNext();
    void ToSpecial();
    /// Leaves special mode without building anything.
    void RestoreMode();
    /// Stops play and, after a moment, opens the victory screens.
    Task<> OnVictory();
    /// Books the win. The victory dialog calls it as it opens.
    void RealVictoryLogic();
    /// Applies the skins chosen in the shop, as soon as they are loaded.
    void ResetRender();

    // The buttons

    void ClickRevoke();
    void ClickAddBottle();
    void ClickRestart();
    /// Only clicks: players get no hints.
    void ClickHint();
    void ClickSetting();
    void ClickSpecialBack();
    /// The quit dialog's confirmation, which closes it.
    void ClickSpecialQuit();

    // For the debug overlay

    /// Toasts the next move of a solution.
    Task<> Hint();
    /// False only if a short search proves the board dead.
    bool IsCanSolve() const;
    void DebugToNext();
    void DebugAddProp();

private:
    // game_controller.cpp: life cycle and the building of a level
    void OnCreate() override;
    void OnBegin() override;
    void OnFrame() override;
    void OnTeardown() override;
    void SetState(GameState state);
    void SetOperationCount(int count);
    void FirstCreateLevel();
    void Listen();
    NormalLevel TakeLevelData();
    void RecordLevelStart(GamePlayFrom from);
    void ClearBoard();
    void ResetHud();
    void OnEnter();
    Task<> EnterHud();
    Task<> EnterWhenOffersEnd();
    Task<> EnterBanner();
    Task<> EnterPlayground();
    void KeepUntilRebuild(const Task<>& routine);

    // game_controller_taps.cpp
    void InputCheck();
    void OnSelect(BottleEntity& tapped);
    void NormalSelect(BottleEntity& target);
    void MoveSelectionTo(BottleEntity& target);
    void OnGuideSelect(BottleEntity& tapped);
    void RefreshGuideContent();
    void RecordAction(GameAction action);
    bool CheckVictory(char endColor);

    // game_controller_props.cpp
    bool AcceptClick(const char* refusal) const;
    void Revoke();
    void OfferRevokes();
    void AddTube(bool throughAd);
    void OfferTube();
    int ExtraTubeCapacity() const;
    /// `pending` is set until the ad has answered.
    void OfferAd(const char* scene, bool& pending, std::function<void()> onReward);
    /// For an ad's continuation, which may come after the scene has gone.
    std::function<void()> WhileAlive(std::function<void()> action) const;
    void ResetRevokeProps();
    void RestoreExtraTube(GamePlayFrom from);
    void UpdatePropUI();
    Task<> ShowHint();

    // game_controller_flow.cpp
    void StartNextNormalLevel();
    void AddDifficultyRecord() const;

    static inline bool _isEnteredGame = false;

    PlayScreens _screens;
    std::unique_ptr<const SceneTuning> _tuning;
    Handle<Board> _board;
    Handle<BoardSkins> _skins;
    std::unique_ptr<PlayRecords> _records;
    std::unique_ptr<PlayReporter> _reporter;
    std::unique_ptr<HintSolver> _hints;
    std::vector<Subscription> _listeners;
    /// What must not outlive the board that it was started for.
    std::vector<Task<>> _boardRoutines;

    GameState _state = GameState::OnCreate;
    int _operationCount = 0;
    /// The parts of the level's entrance that have yet to start: the buttons, the tubes and the banner.
    int _entrances = 0;
    GuideStep _guideStep = GuideStep::Lift;
    /// The extra-tube uses left in this level.
    int _addBottleLimit = 0;
    bool _revokeRewarding = false;
    bool _addTubeRewarding = false;
    /// An ad has granted undo props during this attempt.
    bool _isAdReward = false;
};

}  // namespace vialto::game
