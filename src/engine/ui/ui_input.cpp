/*
 * Turns the pointer's state into events on targets, once per frame. A raycast finds the object
 * under the pointer, and a walk up its parents finds the target that hears of it, unless a claim
 * covers the point. Gesture remembers one press, which ends either as a click or, once it has
 * wandered far enough and a target accepts, as a drag. The wheel is delivered apart from that,
 * after the gesture's step.
 */
#include "engine/ui/ui_input.hpp"

#include <algorithm>
#include <list>
#include <utility>

#include "base/immortal.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/ui/pointer_target.hpp"
#include "engine/ui/ui_tree.hpp"

namespace vialto {
namespace {

/// How far a press may wander, in design pixels, before it is a drag.
constexpr float kDragThreshold = 24;

/// The nearest target at or above `object` that `suits`; null if that one isn't interactable.
template <class Predicate>
PointerTarget* NearestTarget(const SceneObject* object, Predicate suits) {
    for (; object; object = object->Parent()) {
        auto* target = object->Get<PointerTarget>();
        // The search ends at the first match even if that isn't interactable, so a press on a
        // disabled button doesn't reach a target above it.
        if (target && target->IsEnabled() && suits(*target)) return target->IsInteractable() ? target : nullptr;
    }
    return nullptr;
}

PointerTarget* NearestTarget(const SceneObject* object) {
    return NearestTarget(object, [](const PointerTarget&) { return true; });
}

SceneObject* HitAt(Vec2 point) {
    return UiInput::IsClaimed(point) ? nullptr : UiInput::Raycast(point);
}

/// Follows one press from its start to its release.
class Gesture {
public:
    void Step() {
        const Vec2 point = Input::PointerPosition();
        if (Input::PointerWentDown()) {
            Begin(point);
        } else if (_down && point != _last) {
            Move(point);
        }
        // Checked after Begin, so a press and release within one frame still make a click.
        if (_down && !Input::PointerIsDown()) End(point);
    }

private:
    void Begin(Vec2 point) {
        // Ends a press whose release was never seen, so that its target still gets PointerUp or
        // DragEnded.
        Release();
        _down = true;
        _start = _last = point;
        _hit = HitAt(point);
        _entered = nullptr;
        _pressed = NearestTarget(_hit.Get());
        Enter(_pressed.Get());
        if (_pressed) _pressed->PointerDown.Raise(point);
    }

    void Move(Vec2 point) {
        // While nobody takes the drag, it is offered again at each further move, with the whole
        // way from the start as its direction.
        if (!_dragged && glm::distance(point, _start) > kDragThreshold * Screen::DesignScale()) OfferDrag(point);
        const Vec2 move = point - std::exchange(_last, point);
        if (!_dragged) {
            Enter(NearestTarget(HitAt(point)));
        } else if (_dragged->IsInteractable()) {
            // Moves are dropped while the target isn't interactable, but `_last` has advanced
            // already, so it doesn't jump when it answers again.
            _dragged->Dragged.Raise(move);
        }
    }

    void OfferDrag(Vec2 point) {
        _dragged = NearestTarget(_hit.Get(), [&](const PointerTarget& at) { return at.TakesDrag(point - _start); });
        if (!_dragged) return;
        // The first move then covers the whole way since the press: from 100 by 120 to 130 it is
        // 30, not 10, and the content catches up with the pointer.
        _last = _start;
        if (const auto pressed = std::exchange(_pressed, nullptr)) pressed->PointerUp.Raise();
    }

    void End(Vec2 point) {
        // Chosen before Release, which empties `_pressed`. After a drag began it is empty already,
        // so no click follows.
        const Handle<PointerTarget> clicked = _pressed.Get() == NearestTarget(HitAt(point)) ? _pressed : nullptr;
        Release();
        if (clicked) clicked->PointerClicked.Raise(point);
    }

    void Release() {
        _down = false;
        if (const auto pressed = std::exchange(_pressed, nullptr)) pressed->PointerUp.Raise();
        if (const auto dragged = std::exchange(_dragged, nullptr)) dragged->DragEnded.Raise();
    }

    void Enter(PointerTarget* target) {
        // Sliding off to no target stores null, so coming back raises PointerEntered again.
        if (std::exchange(_entered, target).Get() != target && target) target->PointerEntered.Raise();
    }

    bool _down = false;
    Vec2 _start{0, 0};
    Vec2 _last{0, 0};
    Handle<SceneObject> _hit;
    Handle<PointerTarget> _pressed;
    Handle<PointerTarget> _entered;
    Handle<PointerTarget> _dragged;
};

void DeliverWheel() {
    if (Input::Wheel() == Vec2(0)) return;
    const auto listens = [](const PointerTarget& target) { return target.Wheeled.HasListeners(); };
    if (auto* target = NearestTarget(HitAt(Input::PointerPosition()), listens)) target->Wheeled.Raise(Input::Wheel());
}

struct InputState {
    Gesture gesture;
    std::list<std::function<bool(Vec2)>> claims;
    Subscription everyFrame;
};

InputState& State() {
    static Immortal<InputState> state;
    return *state;
}

}  // namespace

bool UiInput::IsPointerOverUi() {
    const Vec2 point = Input::PointerPosition();
    return IsClaimed(point) || Raycast(point) != nullptr;
}

SceneObject* UiInput::Raycast(Vec2 point) {
    return RaycastNodes(FlattenUi(), point);
}

Subscription UiInput::Claim(std::function<bool(Vec2)> covers) {
    auto& claims = State().claims;
    // A list keeps the other iterators valid when a claim is added or erased, so claims can end in
    // any order.
    return Subscription([&claims, claim = claims.insert(claims.end(), std::move(covers))] { claims.erase(claim); });
}

bool UiInput::IsClaimed(Vec2 point) {
    return std::ranges::any_of(State().claims, [&](const auto& covers) { return covers(point); });
}

void UiInput::Start() {
    // A second subscription would step the gesture twice a frame.
    if (State().everyFrame) return;
    State().everyFrame = FrameLoop::On(FramePhase::Input).Subscribe([] {
        State().gesture.Step();
        DeliverWheel();
    });
}

}  // namespace vialto
