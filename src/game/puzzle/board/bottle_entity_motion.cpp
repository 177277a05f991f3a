// A tube's animations. Their callbacks hang on the balls' tweens, which are killed before any tube is recycled.
#include <utility>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/wait.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/puzzle/board/ball_color_extension.hpp"
#include "game/puzzle/board/board_context.hpp"
#include "game/puzzle/board/bottle_entity.hpp"
#include "game/puzzle/board/flight_path.hpp"
#include "game/puzzle/board/transform_util.hpp"
#include "game/shell/audio_manager.hpp"

namespace vialto::game {
namespace {

/// Ends a ball's way home. Its tube may have slid to a new place since the way was worked out.
void Settle(const BallEntity& ball) {
    // The ball is already a child of its slot, so its local origin is right wherever the tube now
    // stands.
    ball.Transformation().LocalMove({0, 0});
    ball.Renderer().OrderInLayer();
}

}  // namespace

// The entry task is stopped as well as the tweens, or it would resume after its delay and start
// new ones on the balls.
void BottleEntity::KillAll() {
    _entering.Stop();
    _transformation->KillTween();
    _renderer->KillTween();
    for (const auto& ball : _ballStack) ball->Transformation().KillTween();
}

void BottleEntity::HideUntilEntry() {
    _renderer->DoFade(false, 0);
    _awaitingEntry = true;
}

// The task is kept in a member so that KillAll can stop it halfway.
void BottleEntity::DoEnter() {
    _entering = Enter();
}

// The tube counts as busy until the last ball has been sent on its way and its delay is over.
// Those delays depend on paced: without it there is no co_await, the body runs straight through,
// and the tube is Waiting again while its balls are still falling.
Task<> BottleEntity::Enter() {
    const EntryTuning& entry = _context->tuning.entry;
    _awaitingEntry = false;
    SetState(BottleState::Executing);
    _renderer->DoFade(true, 1, entry.bottleFadeDuration);
    _renderer->DoDrop(entry.bottleStartHeight, entry.bottleMoveDuration);

    const bool paced = !PrefsManager::IsAdKilled();
    if (paced) co_await Delay(entry.interval);
    // Loops over a copy, because the coroutine may be suspended between balls, and a change to the
    // stack meanwhile would invalidate the iterators.
    for (const auto& ball : std::vector(_ballStack)) {
        // Puts the ball at the hover point at once, still invisible, so that the animated move
        // below starts from there.
        ball->Transformation().Move(TopPos());
        ball->Renderer().DoFade(true, 1, entry.ballFadeDuration);
        ball->Transformation().LocalMove({0, 0}, true, entry.ballMoveDuration);
        if (paced) co_await Delay(entry.ballDelay);
    }
    SetState(BottleState::Waiting);
}

// The tube must hold a ball, as Top throws on an empty one. It is busy only while the ball rises;
// a ball that hovers leaves it Waiting, which lets Cancel go ahead.
bool BottleEntity::Activate() {
    if (IsBusy()) {
        LogUtils::GameLog("执行操作中，无法激活");
        return false;
    }
    LogUtils::GameLog("激活");
    const BallEntity& ball = Top();
    SetState(BottleState::Executing);
    // The lid goes at once, since the ball is about to leave through the mouth.
    _renderer->SetSealed(false, false);
    ball.Renderer().OverInLayer();
    AudioManager::Instance().PlayBottleActive();
    // It may still be falling in from the level's start.
    ball.Transformation().KillTween();
    ball.Transformation().Move(TopPos(), true, _context->tuning.move.activeDuration,
                               [this] { SetState(BottleState::Waiting); });
    return true;
}

bool BottleEntity::Cancel() {
    if (IsBusy()) {
        LogUtils::GameLog("执行操作中，取消激活失败");
        return false;
    }
    LogUtils::GameLog("取消激活");
    BallEntity& ball = Top();
    SetState(BottleState::Executing);
    // The target is a world position taken now, so Settle corrects the end if the tube has moved.
    // Listeners hear the tube become free and then busy again here, because DoPunch starts a
    // second animation.
    ball.Transformation().Move(StackTopPos().Position(), true, _context->tuning.move.cancelDuration, [this, &ball] {
        SetState(BottleState::Waiting);
        Settle(ball);
        AudioManager::Instance().PlayBallDropDown();
        DoPunch(ball);
        SealAfterBounce(IsComplete());
    });
    return true;
}

void BottleEntity::CancelNoCourse() {
    LogUtils::GameLog("取消激活");
    // A lift still under way would carry the ball up again.
    Top().Transformation().KillTween();
    // Set directly rather than left to the lift's callback. Unlike Cancel, this doesn't refuse a
    // busy tube.
    SetState(BottleState::Waiting);
    Settle(Top());
    _renderer->SetSealed(IsComplete(), false);
}

void BottleEntity::DoPunch(BallEntity& ball, Callback onComplete) {
    const MoveTuning& move = _context->tuning.move;
    SetState(BottleState::Executing);
    ball.Transformation().DoPunch({0, move.ballJumpHeight}, move.ballJumpDuration, move.ballJumpRate, move.ballJumpEase,
                                  [this, onComplete = std::move(onComplete)] {
                                      // The state is reset before onComplete runs, so the callback
                                      // finds the tube free.
                                      SetState(BottleState::Waiting);
                                      if (onComplete) onComplete();
                                  });
}

// The count must be at least 1 and no more than this tube's balls or the target's free slots. Pop
// and Push throw beyond those limits, and with 0 no landing would come to end the busy state of
// the two tubes.
bool BottleEntity::Process(IActionable& target, int count, bool haveCourse, Callback onStart, Callback lastComplete) {
    BottleEntity& endBottle = target.Target();
    SetState(BottleState::Executing);
    endBottle.SetState(BottleState::Executing);
    _renderer->SetSealed(false, false);

    // All balls are popped before the first one flies, so onStart sees this tube's stack as it
    // will be after the move, with the target still unchanged. The old top ball is first in the
    // list and ends up lowest in the target.
    std::vector<BallEntity*> balls;
    while (std::ssize(balls) < count) balls.push_back(&Pop());
    if (onStart) onStart();

    for (int i = 0; i < count; ++i) {
        BallEntity& ball = *balls[i];
        // Flights between the same two tubes take equal time, so the last to start is the last to
        // land. Three balls with a delay of 150 ms start at 0, 150 and 300 ms; with flights of 300
        // ms the last lands at 600 ms. Only that landing calls lastComplete, while both tubes are
        // still busy, and then FinishMove.
        Fly(ball, endBottle, haveCourse, i * _context->tuning.move.moveDelay, [=, this, &ball, &endBottle] {
            if (i == 0 && haveCourse) {
                LogUtils::GameLog("触发打击特效");
                endBottle._bottleEffect->PlayKnock(ball.Transformation().BottomPos());
            }
            if (i < count - 1) return;
            if (lastComplete) lastComplete();
            FinishMove(endBottle, ball, haveCourse);
        });
    }
    return true;
}

void BottleEntity::Fly(BallEntity& ball, BottleEntity& endBottle, bool haveCourse, Seconds delay, Callback onLanded) {
    const MoveTuning& move = _context->tuning.move;
    Seconds time = move.moveDuration;
    // With 300 ms, an increment of 10 ms and tubes 5 units apart, the flight takes 350 ms.
    if (move.useMoveIncrement) time += move.moveIncrement * glm::distance(TopPos(), endBottle.TopPos());

    const std::vector<Vec2> path = ConstructPath(endBottle, ball);
    std::vector<Seconds> durations;
    for (const float ratio : TransformUtil::CalculateRatio(path)) durations.push_back(time * ratio);

    // The path must be built before this, while StackFreeTop still names the slot the ball will
    // take. The target owns the slot from now on, though the ball has yet to fly, so the next ball
    // of the move aims one slot higher.
    endBottle.Push(ball);
    ball.Transformation().Path(path, haveCourse, durations, delay, {},
                               [&ball, haveCourse, onLanded = std::move(onLanded)] {
                                   if (haveCourse) AudioManager::Instance().PlayBallDropDown();
                                   Settle(ball);
                                   onLanded();
                               });
}

std::vector<Vec2> BottleEntity::ConstructPath(const BottleEntity& endBottle, const BallEntity& ball) const {
    // A ball from further down rises straight to the hover point first, or it would cut through the glass.
    std::vector<Vec2> path{ball.Transformation().Pos(), TopPos()};
    const std::vector<Vec2> curve = FlightCurve(TopPos(), endBottle.TopPos(), _context->tuning.flight);
    path.insert(path.end(), curve.begin(), curve.end());
    path.push_back(endBottle.StackFreeTop().Position());
    return path;
}

// Without a course there is no bounce, so both tubes are freed here. With one, only the source is:
// the target stays busy until the callback in DoPunch frees it.
void BottleEntity::FinishMove(BottleEntity& endBottle, BallEntity& lastBall, bool haveCourse) {
    const bool complete = endBottle.IsComplete();
    if (!haveCourse) {
        endBottle._renderer->SetSealed(complete, false);
        SetState(BottleState::Waiting);
        endBottle.SetState(BottleState::Waiting);
        return;
    }
    endBottle.DoPunch(lastBall);
    endBottle.SealAfterBounce(complete);
    SetState(BottleState::Waiting);
    if (complete) endBottle.Celebrate();
    if (BallEntity* uncovered = Peek()) uncovered->SetVisible(true, true);
}

void BottleEntity::SealAfterBounce(bool complete) {
    // The landing ball bounces higher than the mouth of a full tube, and would come up through a lid that fell at once.
    _renderer->SetSealed(complete, true, _context->tuning.move.ballJumpDuration);
}

void BottleEntity::Celebrate() {
    LogUtils::GameLog("收集完成", "complete");
    AudioManager::Instance().PlayComplete();
    _bottleEffect->PlayComplete(BallColorExtension::ColorToColor(TopColor()));
    _context->OnTubeCompletedEvent.Raise();
    VibrateUtil::VibrateOneShot();
    // Completeness is judged by colour alone, so balls in the finished tube may still be hidden.
    for (const auto& ball : _ballStack) ball->SetVisible(true, true);
}

}  // namespace vialto::game
