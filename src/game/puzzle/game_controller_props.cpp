// Undo, the extra tube, restart and the hint.
#include <utility>

#include <fmt/format.h>

#include "engine/scene/wait.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/prop_settings.hpp"
#include "game/puzzle/board/board.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/puzzle/hint_solver.hpp"
#include "game/puzzle/play_records.hpp"
#include "game/puzzle/play_reporter.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/life_circle_manager.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {
namespace {

constexpr int kRevokesPerLevel = 5;
constexpr int kRevokesPerAd = 5;
/// The index of the first level whose restart may show an ad.
constexpr int kFirstRestartAdLevel = 5;

constexpr Seconds kHintPatience = 200ms;
constexpr Seconds kHintNoticeTime = 500ms;
constexpr Seconds kHintTimeout = 1200ms;

int BottleLimitOf(LevelMode mode) {
    return mode == LevelMode::Special ? GameController::kSpecialBottleLimit : GameController::kNormalBottleLimit;
}

// The deadline is fixed once, when the wait is created, and measured in real time. The wait does
// not tell which of the two ended it, so the caller must test the condition again.
FrameWait WaitAtMost(Seconds limit, std::function<bool()> condition) {
    return WaitUntil([due = Clock::RealTime() + limit, condition = std::move(condition)] {
        return condition() || Clock::RealTime() >= due;
    });
}

}  // namespace

// The click sounds even if it is refused; the refusal itself goes to the log and not to the
// player.
bool GameController::AcceptClick(const char* refusal) const {
    AudioManager::Instance().PlayButtonClick();
    if (!CanProp()) LogUtils::PropLog(refusal);
    return CanProp();
}

void GameController::UpdatePropUI() {
    _screens.gameUI.ChangeRevokeButtonState(PropSettings::RevokeAmount());
    _screens.gameUI.ChangeTubeButtonState(PropSettings::TubeAmount(), _addBottleLimit);
}

// There are three cases. With no undo left, an ad is offered, even if there is no move to take
// back. With one in hand but no moves, a toast says so, and nothing is spent or reported.
// Otherwise the move is undone.
void GameController::ClickRevoke() {
    if (!AcceptClick("执行操作中，无法撤销")) return;
    const bool owned = PropSettings::RevokeAmount() > 0;
    if (owned && !_board->HasMoves()) {
        UIManager::Instance().Toast(LanguageSettings::GetLocalContent("Toast_NoRevoke"));
    } else {
        _reporter->SendPropClick(GameAction::Revoke, !owned);
        owned ? Revoke() : OfferRevokes();
    }
    UpdatePropUI();
}

void GameController::Revoke() {
    _board->Revoke();
    const PropSettings::PropUse use = PropSettings::UsePropRevoke(1, "game", true);
    ++_records->round.revokeCount;
    ++_records->level.Archive().revokeCount;
    _reporter->SendPropAction(GameAction::Revoke, _isAdReward, use);
}

void GameController::OfferRevokes() {
    LogUtils::PropLog("撤回道具数不足");
    // A second click while the first ad is pending ends here, so one request is open at a time.
    if (_revokeRewarding) return LogUtils::AdLog("广告申请中，无法撤回");
    OfferAd("undo", _revokeRewarding, [this] {
        PropSettings::GetPropRevoke(kRevokesPerAd, "game", true, true);
        _isAdReward = true;
        LogUtils::PropLog("通过激励获得了撤回道具");
    });
}

// `pending` is captured by reference and written when the ad answers, so it must be a member of
// this controller: `WhileAlive` guards the controller's life and no other. On a reward the flag is
// cleared before `onReward` runs.
void GameController::OfferAd(const char* scene, bool& pending, std::function<void()> onReward) {
    pending = true;
    const auto answered = [&pending] { pending = false; };
    AdManager::TriggerReward(scene, PlayReporter::LevelStartConfig(),
                             WhileAlive([answered, onReward = std::move(onReward)] {
                                 answered();
                                 onReward();
                             }),
                             WhileAlive(answered));
}

// The life is tested when the returned function is called, not when it is made; after the owner's
// death the call does nothing.
std::function<void()> GameController::WhileAlive(std::function<void()> action) const {
    return [life = Life(), action = std::move(action)] {
        if (life.IsAlive()) action();
    };
}

// Brings the undo props to exactly `kRevokesPerLevel` for every build. With 3 held the surplus is
// -2 and 2 are granted; with 8 held it is 3 and 3 are taken away; with 5 nothing happens. Undos
// won through an ad therefore do not carry over.
void GameController::ResetRevokeProps() {
    const int surplus = PropSettings::RevokeAmount() - kRevokesPerLevel;
    if (surplus < 0) PropSettings::GetPropRevoke(-surplus, "null", false, true);
    if (surplus > 0) PropSettings::UsePropRevoke(surplus, "null", true);
}

void GameController::ClickAddBottle() {
    if (!AcceptClick("执行操作中，无法加瓶")) return;
    const bool owned = PropSettings::TubeAmount() > 0;
    _reporter->SendPropClick(GameAction::AddTube, !owned);
    owned ? AddTube(false) : OfferTube();
}

void GameController::OfferTube() {
    LogUtils::PropLog("加瓶道具数不足");
    if (_addTubeRewarding) return LogUtils::AdLog("广告申请中，无法加管");
    OfferAd("tube", _addTubeRewarding, [this] {
        // The tube that the ad grants is used at once: the two are stored as one.
        const nimbra::ArchiveBatch grantAndUse;
        PropSettings::GetPropAddTube(1, "game", true, true);
        LogUtils::PropLog("通过激励获得加瓶道具");
        AddTube(true);
    });
}

void GameController::AddTube(bool throughAd) {
    _board->DropSelection();
    // Lowered before `ExtraTubeCapacity` reads it. On the first use in a classic level it goes
    // from 4 to 3, which gives a capacity of 4 - 3 = 1; the fourth use gives 4. In a special level
    // the single use gives a tube of full height.
    --_addBottleLimit;
    _board->ProvideExtraTube(ExtraTubeCapacity());
    // The layout is made anew so that the extra tube gets its place.
    _board->Relocate(LevelMode());

    const PropSettings::PropUse use = PropSettings::UsePropTube(1, "game", true);
    ++_records->round.addTubeCount;
    ++_records->level.Archive().addTubeCount;
    UpdatePropUI();
    _reporter->SendPropAction(GameAction::AddTube, throughAd, use);
}

int GameController::ExtraTubeCapacity() const {
    // A classic level's grows by a slot with each use.
    return LevelMode() == LevelMode::Special ? MaxSize() : kNormalBottleLimit - _addBottleLimit;
}

// A restart keeps the uses already spent, and with them the tube: with 2 of 4 left, it comes back
// with a capacity of 2. Any other start resets the limit first, so the second test fails and no
// tube is added. The tube is hidden so that it enters with the others in `EnterPlayground`.
void GameController::RestoreExtraTube(GamePlayFrom from) {
    const int limit = BottleLimitOf(LevelMode());
    if (from != GamePlayFrom::Restart) _addBottleLimit = limit;
    if (_addBottleLimit < limit) _board->ProvideExtraTube(ExtraTubeCapacity()).HideUntilEntry();
}

void GameController::ClickRestart() {
    if (!AcceptClick("执行操作中，无法重开")) return;
    const bool isAd = AdManager::CanPlayInter();
    _reporter->SendPropClick(GameAction::Restart, isAd);
    _reporter->SendPropAction(GameAction::Restart, isAd, {});
    LifeCircleManager::Instance().ActiveInfo.winLevel = 0;

    // The normal level decides, in special mode too: at 0 to 4 the restart is immediate, and from
    // 5 on it waits for the ad's continuation.
    if (LevelSettings::CurrentNormalLevel() < kFirstRestartAdLevel) return OnRestart(GamePlayFrom::Restart);
    AdManager::InterstitialTrigger("restart", WhileAlive([this] { OnRestart(GamePlayFrom::Restart); }));
}

void GameController::ClickHint() {
    AcceptClick("执行操作中，无法提示");
}

Task<> GameController::Hint() {
    Task<> hint = ShowHint();
    // Kept with the board's routines, because the answer is about this board: a rebuild stops the
    // hint and resets the operation that it holds.
    KeepUntilRebuild(hint);
    return hint;
}

Task<> GameController::ShowHint() {
    SetOperationCount(_operationCount + 1);
    UIManager& ui = UIManager::Instance();
    const SolverState board = HintSolver::TransitionData(*_board);
    // Captures `board` by reference, which holds across the awaits because both live in the
    // coroutine's frame.
    const auto isSolved = [&] { return _hints->CheckSolve(board); };
    _hints->CalculateSolverAsync(board);

    // A quick answer is shown without any notice. Otherwise the waits add up to at most about 200
    // + 500 + 1200 = 1900 ms before the hint gives up.
    co_await WaitAtMost(kHintPatience, isSolved);
    if (!isSolved()) {
        ui.Toast("Wait Calculate");
        co_await DelayRealTime(kHintNoticeTime);
        co_await WaitAtMost(kHintTimeout, isSolved);
    }

    if (!isSolved()) {
        ui.Toast("Failed. Please try again later.");
    } else if (const auto [from, to] = _hints->GetSolve(board); from >= 0) {
        // The solver counts tubes from 0 and the toast from 1, so 0 and 3 read as "move 1 to 4". A
        // negative `from` means that there is no move to show.
        ui.Toast(fmt::format("move {} to {}", from + 1, to + 1));
    } else {
        LogUtils::SolverLog("no solve");
        ui.Toast("No More Move");
    }
    SetOperationCount(_operationCount - 1);
}

bool GameController::IsCanSolve() const {
    return HintSolver::IsCanSolve(HintSolver::TransitionData(*_board));
}

void GameController::DebugAddProp() {
    constexpr int kGold = 200;
    // These last until the next build, when `ResetRevokeProps` cuts the stock back: 5 held and 5
    // added make 10, of which 5 are taken away.
    PropSettings::GetPropRevoke(kRevokesPerLevel, "debug", false, true);
    PropSettings::GetPropAddTube(1, "debug", false, true);
    PropSettings::GetGold(kGold, "game", "debug", false, true);
    UpdatePropUI();
}

}  // namespace vialto::game
