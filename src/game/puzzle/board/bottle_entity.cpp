// A tube as a stack of balls. Its animations are in bottle_entity_motion.cpp.
#include "game/puzzle/board/bottle_entity.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/scene/scene_object.hpp"
#include "game/data/log_utils.hpp"
#include "game/puzzle/board/board_context.hpp"
#include "game/puzzle/board/vialto_grid.hpp"

namespace vialto::game {

void BottleEntity::OnCreate() {
    // The renderer comes first because the transformation is constructed with a reference to it.
    _renderer = Object().Add<BottleRenderer>();
    _transformation = Object().Add<BottleTransformation>(*_renderer, *_context);
    _bottleEffect.emplace(Object(), _context->tuning.effects);
}

// The capacity is set before the balls go in, since IsFull and Push measure against it. Balls
// beyond the capacity are left out without an error.
void BottleEntity::Initialize(const std::vector<BallEntity*>& balls, int maxSize) {
    SetMaxSize(maxSize);
    SetState(BottleState::Waiting);
    _ballStack.clear();
    for (BallEntity* ball : balls) {
        if (IsFull()) break;
        Push(*ball);
        // Push leaves the ball where it was in the world, so this brings it to the origin of its
        // new slot.
        ball->Transformation().LocalMove({0, 0});
    }
    // Needs the finished stack: on a hide level every ball but the last one pushed is hidden, and
    // which one that is isn't known during the first loop.
    for (const auto& ball : _ballStack) {
        if (_context->isHideLevel && ball != _ballStack.back()) ball->SetVisible(false, false);
        ball->Renderer().DoFade(false, 0);
    }
}

// KillAll walks the stack to stop the balls' tweens, so it must come before the stack is cleared.
void BottleEntity::OnRecycle() {
    _transformation->ScaleTo({1, 1});
    KillAll();
    _renderer->OnRecycle();
    _ballStack.clear();
    // The board that counted it as busy is gone.
    _state = BottleState::Waiting;
    _awaitingEntry = false;
}

void BottleEntity::SetState(BottleState state) {
    // The event is raised only on a real change. Setting Executing on a tube that is already
    // executing tells the board nothing, so begin and end reports stay paired.
    if (std::exchange(_state, state) != state) _context->OnBusyEvent.Raise(IsBusy());
}

void BottleEntity::SetMaxSize(int size) {
    if (std::exchange(_maxSize, size) == size) return;
    _renderer->ReSetRender(size);
    _transformation->ResetTransfer(size);
    _bottleEffect->ResetEffect(size);
}

// Being full of one colour is not enough: with four balls of a colour in the level, a full
// two-slot tube of one colour counts 2, not 4. The empty check comes first because TopColor throws
// on an empty tube.
bool BottleEntity::IsComplete() const {
    if (IsEmpty()) return false;
    const auto alike = std::ranges::count(GetSituation(), TopColor());
    LogUtils::GameLog(fmt::format("{} of {} balls share the top colour", alike, Size()));
    return IsFull() && alike == _context->maxSize;
}

std::vector<BallEntity*> BottleEntity::GetTopVisibleBalls() const {
    std::vector<BallEntity*> visible;
    for (auto ball = _ballStack.rbegin(); ball != _ballStack.rend() && (*ball)->State() != BallState::Hiding; ++ball) {
        visible.push_back(ball->Get());
    }
    return visible;
}

int BottleEntity::GetSameCount() const {
    const std::vector<BallEntity*> visible = GetTopVisibleBalls();
    LogUtils::GameLog(fmt::format("取得可见球{}个", visible.size()));
    // From the top down, a, a, b, a gives 2. With no visible ball the search ends at once and the
    // result is 0, without TopColor being asked.
    const auto other =
        std::ranges::find_if(visible, [this](const BallEntity* ball) { return ball->Color() != TopColor(); });
    return static_cast<int>(other - visible.begin());
}

void BottleEntity::Push(BallEntity& ball) {
    if (FreeSize() <= 0) throw std::out_of_range("超出管容纳范围！");
    // The parent is chosen before the ball joins the stack, because StackFreeTop goes by the
    // current size. The other way round, the ball would hang one slot too high.
    ball.Transformation().SetParent(&StackFreeTop());
    _ballStack.emplace_back(ball);
}

BallEntity& BottleEntity::Pop() {
    // Throws on an empty tube before anything has been changed.
    BallEntity& ball = Top();
    ball.Transformation().KillTween();
    ball.Transformation().SetParent(nullptr);
    ball.Renderer().OverInLayer();
    _ballStack.pop_back();
    return ball;
}

BallEntity& BottleEntity::Top() const {
    if (IsEmpty()) throw std::out_of_range("超出管已有球数！");
    return *_ballStack.back();
}

std::vector<BallColor> BottleEntity::GetSituation() const {
    std::vector<BallColor> slots;
    slots.reserve(_ballStack.size());
    for (const auto& ball : _ballStack) slots.push_back(ball->Color());
    slots.resize(_maxSize, BallColor::Empty);
    return slots;
}

std::string BottleEntity::GetSituationString() const {
    return Letters('0');
}

std::string BottleEntity::GetSituationStringList() const {
    return Letters('*');
}

std::string BottleEntity::Letters(char freeSlot) const {
    std::string letters;
    for (const auto& ball : _ballStack) letters += BallColorExtension::ColorToChar(ball->Color());
    // Pads the free slots: two a and one b in a tube of four give "aab0" or "aab*".
    letters.resize(_maxSize, freeSlot);
    return letters;
}

Vec2 BottleEntity::TopPos() const {
    constexpr float kHover = 0.7f;
    // Slots count from 0, so index _maxSize is one place above the highest slot. The extra height
    // follows the grid's scale: at 0.5 it adds 0.35.
    return _transformation->BallLocation(_maxSize).Position() + Vec2(0, VialtoGrid::CurrentScale() * kHover);
}

SceneObject& BottleEntity::StackTopPos() const {
    // An empty tube yields its bottom slot instead of index -1.
    return _transformation->BallLocation(std::max(Size() - 1, 0));
}

SceneObject& BottleEntity::StackFreeTop() const {
    return _transformation->BallLocation(Size());
}

}  // namespace vialto::game
