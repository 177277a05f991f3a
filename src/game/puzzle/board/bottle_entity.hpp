#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/task.hpp"
#include "game/puzzle/board/ball_entity.hpp"
#include "game/puzzle/board/bottle_effect.hpp"
#include "game/puzzle/board/bottle_renderer.hpp"
#include "game/puzzle/board/bottle_transformation.hpp"
#include "game/puzzle/board/moves.hpp"

namespace vialto::game {

struct BoardContext;

/// `Executing` exactly while one of its animations runs.
enum class BottleState { Waiting, Executing };

/// A tube: a stack of balls, and every animation of them. The stack changes at once; the picture follows.
class BottleEntity final : public Component, public ISelectable<BottleEntity>, public IActionable<BottleEntity> {
public:
    explicit BottleEntity(std::shared_ptr<const BoardContext> context) : _context(std::move(context)) {}

    /// Takes `balls`, bottom first and as many as fit. They stay invisible until `DoEnter`.
    void Initialize(const std::vector<BallEntity*>& balls, int maxSize);
    /// Makes it as new, whatever it was doing, without telling the board.
    void OnRecycle();

    BottleState State() const { return _state; }
    bool IsBusy() const { return _state == BottleState::Executing; }
    int MaxSize() const { return _maxSize; }
    void SetMaxSize(int size);

    // The stack

    int Size() const { return static_cast<int>(_ballStack.size()); }
    int FreeSize() const { return _maxSize - Size(); }
    bool IsEmpty() const { return _ballStack.empty(); }
    bool IsFull() const { return FreeSize() == 0; }
    /// Full, with all the level's balls of a colour.
    bool IsComplete() const;
    /// Throws for an empty tube.
    BallColor TopColor() const { return Top().Color(); }
    /// Null for an empty tube.
    BallEntity* Peek() const { return IsEmpty() ? nullptr : &Top(); }
    /// From the top down to the first hidden ball.
    std::vector<BallEntity*> GetTopVisibleBalls() const;
    /// How many of those, from the top, share a colour.
    int GetSameCount() const;

    /// Both keep the ball where it is in the world, and throw `std::out_of_range` if there is no room or no ball.
    void Push(BallEntity& ball);
    BallEntity& Pop();

    /// Every slot from the bottom up; a free one is `Empty`, "0" and "*" in turn.
    std::vector<BallColor> GetSituation() const;
    std::string GetSituationString() const;
    std::string GetSituationStringList() const;

    // Animations

    /// Fades it out at once, to wait for `DoEnter`.
    void HideUntilEntry();
    bool IsAwaitingEntry() const { return _awaitingEntry; }
    void DoEnter();

    BottleEntity& Target() override { return *this; }
    /// Lifts the top ball, and puts it back.
    bool Activate() override;
    bool Cancel() override;
    /// Puts it back at once and without a sound.
    void CancelNoCourse();
    /// `lastComplete` runs as the last ball lands.
    bool Process(IActionable& target, int count, bool haveCourse, Callback onStart, Callback lastComplete) override;

    /// Where a lifted ball hovers.
    Vec2 TopPos() const;
    BottleRenderer& Renderer() const { return *_renderer; }
    BottleTransformation& Transformation() const { return *_transformation; }

private:
    void OnCreate() override;
    BallEntity& Top() const;
    SceneObject& StackTopPos() const;
    SceneObject& StackFreeTop() const;
    std::string Letters(char freeSlot) const;

    void SetState(BottleState state);
    void KillAll();
    Task<> Enter();
    void DoPunch(BallEntity& ball, Callback onComplete = {});
    void Fly(BallEntity& ball, BottleEntity& endBottle, bool haveCourse, Seconds delay, Callback onLanded);
    std::vector<Vec2> ConstructPath(const BottleEntity& endBottle, const BallEntity& ball) const;
    void FinishMove(BottleEntity& endBottle, BallEntity& lastBall, bool haveCourse);
    /// Puts the lid on a complete tube once the bounce of its last ball is over.
    void SealAfterBounce(bool complete);
    void Celebrate();

    std::shared_ptr<const BoardContext> _context;
    Handle<BottleRenderer> _renderer;
    Handle<BottleTransformation> _transformation;
    std::optional<BottleEffect> _bottleEffect;
    std::vector<Handle<BallEntity>> _ballStack;
    int _maxSize = 0;
    BottleState _state = BottleState::Waiting;
    bool _awaitingEntry = false;
    Task<> _entering;
};

}  // namespace vialto::game
