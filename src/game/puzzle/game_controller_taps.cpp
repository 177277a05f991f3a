// The rules of play: what a tap on a tube does, in a level and in the tutorial.
#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "engine/input/input.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/screen_utils.hpp"
#include "game/puzzle/board/board.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/puzzle/play_records.hpp"
#include "game/puzzle/play_reporter.hpp"

namespace vialto::game {
namespace {

using LogUtils::GameLog;

constexpr int kTutorialLevel = 0;
constexpr int kSecondLevel = 1;

/// The tutorial moves a ball from the second tube to the first.
BottleEntity& GuidedTube(const Board& board, GuideStep step) {
    // Any step but Lift gives the first tube, Done included, so callers rule out Done beforehand.
    // at() throws if the board has too few tubes.
    return *board.Tubes().at(step == GuideStep::Lift ? 1 : 0);
}

char TopLetter(const BottleEntity& tube) {
    return BallColorExtension::ColorToChar(tube.TopColor());
}

}  // namespace

void GameController::InputCheck() {
    // Only the moment of touching down counts, so a held finger does not repeat its tap, and a
    // second finger voids it.
    if (!Input::PointerWentDown() || Input::TouchCount() > 1) return;
    if (_state == GameState::OnVictory || RaycastUtilities::PointerIsOverUI(Input::PointerPosition())) return;
    BottleEntity* tapped = _board->HitTarget(Input::PointerPosition());
    if (!tapped) return;
    LevelSettings::CurrentNormalLevel() == kTutorialLevel ? OnGuideSelect(*tapped) : OnSelect(*tapped);
}

// Branches on what is selected already: with nothing selected the tapped tube is lifted, another
// tube goes on to NormalSelect, and the same tube cancels the selection. A cancel that the board
// refuses is only logged, not recorded as an action.
void GameController::OnSelect(BottleEntity& tapped) {
    const BottleEntity* selected = _board->Selected();
    if (!selected && tapped.IsEmpty()) {
        GameLog("第一个选择的是空瓶，无效果");
    } else if (!selected) {
        GameLog(_board->Select(tapped) ? "新选择了一个瓶" : "目标瓶处于执行操作中，无法选中激活");
    } else if (selected != &tapped) {
        selected->IsBusy() ? GameLog("上一个瓶还在动画中，无法进行新的选择") : NormalSelect(tapped);
    } else if (_board->CancelSelection()) {
        GameLog("目标相同取消选择");
        RecordAction(GameAction::Cancel);
    } else {
        GameLog("目标瓶处于执行操作中，无法取消激活");
    }
}

void GameController::NormalSelect(BottleEntity& target) {
    GameLog("开始选择第二个瓶");
    const auto switchSelection = [&] {
        _board->CancelSelection();
        _board->Select(target);
    };
    // The order of these tests matters. A busy tube is refused before its content is looked at, an
    // empty one accepts any colour, and a full one must be caught before the colour match, since
    // even a ball of its own colour finds no room there.
    if (target.IsBusy()) return GameLog("目标瓶正在操作状态，无法选择");
    if (target.IsEmpty()) return MoveSelectionTo(target);
    if (target.IsFull()) {
        GameLog("目标瓶满切换激活");
        return switchSelection();
    }

    const BallColor lifted = _board->Selected()->TopColor();
    GameLog(
        fmt::format("上一个选择的顶部颜色为{}, 当前选择的顶部颜色为{}", EnumName(lifted), EnumName(target.TopColor())));
    if (lifted == target.TopColor()) {
        GameLog("移动到目标瓶");
        return MoveSelectionTo(target);
    }
    GameLog("异色切换激活");
    switchSelection();
    RecordAction(GameAction::Switch);
}

void GameController::MoveSelectionTo(BottleEntity& target) {
    // Worked out before the move, which changes both numbers. A same-colour count of 3 against 2
    // free places is a partial success; against 3 it is a full one.
    const bool partial = target.FreeSize() < _board->Selected()->GetSameCount();
    _board->MoveSelection(
        target,
        [this, partial] {
            _records->action.FinishAction(partial ? GameAction::PartialSuccess : GameAction::AllSuccess);
        },
        [this, &target] {
            // The step goes up last, so CheckVictory and OnVictory are called with the count of
            // earlier moves: a tube completed by the fifth move is reported with step 4.
            _reporter->SendGameAction(_board->GetSituation());
            if (CheckVictory(TopLetter(target))) OnVictory();
            ++_records->round.step;
        });
}

void GameController::RecordAction(GameAction action) {
    _records->action.FinishAction(action);
    _reporter->SendGameAction(_board->GetSituation());
}

// More than a test: it also reports a newly completed tube, and endColor serves only that report.
// The state check keeps a move that lands after the win from winning again.
bool GameController::CheckVictory(char endColor) {
    if (_records->finish.OnFinish(_board->CompleteCount(), _records->round.step)) _reporter->SendFinish(endColor);
    const bool won = _state != GameState::OnVictory && _board->IsSorted();
    if (won) GameLog("检查到游戏胜利");
    return won;
}

void GameController::OnGuideSelect(BottleEntity& tapped) {
    if (_guideStep == GuideStep::Done || &tapped != &GuidedTube(*_board, _guideStep) || tapped.IsBusy()) return;
    if (_guideStep == GuideStep::Lift) {
        _board->Select(tapped);
        _guideStep = GuideStep::Drop;
        RefreshGuideContent();
    } else if (_board->Selected() && !_board->Selected()->IsBusy()) {
        // The first callback is empty, so the guided move records no action, and it does not raise
        // the step count either.
        _board->MoveSelection(tapped, {}, [this, &tapped] {
            if (CheckVictory(TopLetter(tapped))) OnVictory();
        });
        // Set as the move starts, not when it lands, so that further taps are ignored meanwhile.
        _guideStep = GuideStep::Done;
        _screens.gameBottom.HideGuideHand(false);
    }
}

void GameController::RefreshGuideContent() {
    IGameBottom& bottom = _screens.gameBottom;
    const int level = LevelSettings::CurrentNormalLevel();
    if (level != kTutorialLevel) {
        level == kSecondLevel ? bottom.ShowBottomText(LanguageSettings::GetLocalContent("Level_Guide_Text_2"))
                              : bottom.HideBottomText();
        bottom.HideGuideHand(true);
    } else if (_guideStep != GuideStep::Done) {
        const char* key = _guideStep == GuideStep::Lift ? "Level_Guide_Text_1_A" : "Level_Guide_Text_1_B";
        bottom.ShowBottomText(LanguageSettings::GetLocalContent(key));
        bottom.ShowGuideHand(GuidedTube(*_board, _guideStep).Transformation().GuidePos());
    }
}

}  // namespace vialto::game
