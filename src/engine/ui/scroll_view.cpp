/*
 * Scrolls a clipped content along one axis by keeping an offset and placing the content from it.
 * Drag moves the offset at once and sums the frame's movement, from which OnFrame derives a
 * velocity. After the drag, Glide spends that velocity and pulls the content back from beyond an
 * end.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/clock.hpp"
#include "engine/ui/canvas.hpp"

namespace vialto {
namespace {

constexpr float kWheelStep = 140;
/// The share of a drag that still counts beyond an end.
constexpr float kOverscrollGive = 0.35f;
/// Rates of exponential decay, per second.
constexpr float kFriction = 3;
constexpr float kSpring = 14;
constexpr float kVelocityMemory = 25;
constexpr float kRestSpeed = 8;
constexpr float kRestDistance = 0.5f;

}  // namespace

void ScrollView::OnCreate() {
    Box();
    Object().Add<ClipArea>();
    _content = Object().AddChild("Content").Add<UiRect>();
    _content->Stretch();
    // The anchors coincide along the axis, so the length can be set freely; across it they span
    // the view, and Stretch has left no size of its own to add.
    _content->SetAnchors(_axis == 0 ? Anchor::kBottomLeft : Anchor::kTopLeft,
                         _axis == 0 ? Anchor::kTopLeft : Anchor::kTopRight);
    _content->SetPivot(Anchor::kTopLeft);

    PointerDown.Subscribe(*this, [this](Vec2) { _velocity = 0; });
    Dragged.Subscribe(*this, [this](Vec2 move) { Drag(move); });
    DragEnded.Subscribe(*this, [this] { _dragging = false; });
    Wheeled.Subscribe(*this, [this](Vec2 notches) { ScrollTo(_offset + (notches.x - notches.y) * kWheelStep); });
}

float ScrollView::MaxOffset() const {
    return std::max((_content->Size() - Box().Size())[_axis], 0.0f);
}

void ScrollView::ScrollTo(float offset) {
    // The length may depend on the children, so the layout runs before MaxOffset is read.
    if (auto* group = _content->Object().Get<LayoutGroup>()) group->Arrange();
    _velocity = 0;
    MoveTo(std::clamp(offset, 0.0f, MaxOffset()));
}

bool ScrollView::TakesDrag(Vec2 direction) const {
    return std::abs(direction[_axis]) >= std::abs(direction[1 - _axis]);
}

void ScrollView::OnFrame() {
    const auto seconds = static_cast<float>(Clock::RealDelta().count());
    const float dragged = std::exchange(_draggedThisFrame, 0.0f);
    if (seconds <= 0) return;
    if (_dragging) {
        // At 60 frames a second the older velocity keeps about 66% and this frame's speed adds
        // 34%. Frames without movement count as 0, so holding still before the release kills the
        // glide.
        _velocity = std::lerp(dragged / seconds, _velocity, std::exp(-kVelocityMemory * seconds));
    } else {
        Glide(seconds);
    }
}

void ScrollView::Drag(Vec2 screenMove) {
    _dragging = true;
    const Vec2 move = Object().LocalToWorld().Inverse().ApplyToVector(screenMove);
    const float distance = _axis == 0 ? -move.x : move.y;
    _draggedThisFrame += distance;
    // Where the content would be if the ends gave way freely.
    _offset += Overshoot() * (1 / kOverscrollGive - 1) + distance;
    // Beyond an end, 35% of the free overshoot shows. At offset -35 the free offset is -100; a
    // further -20 makes it -120, which shows as -42.
    MoveTo(_offset - Overshoot() * (1 - kOverscrollGive));
}

void ScrollView::Glide(float seconds) {
    const float overshoot = Overshoot();
    if (overshoot == 0 && _velocity == 0) return;
    _velocity *= std::exp(-(overshoot == 0 ? kFriction : 2 * kSpring) * seconds);
    if (std::abs(_velocity) < kRestSpeed) _velocity = 0;
    // The last half unit is closed in one step, as exponential decay alone would only creep
    // towards the end.
    const float pull = std::abs(overshoot) < kRestDistance ? 1 : 1 - std::exp(-kSpring * seconds);
    MoveTo(_offset + _velocity * seconds - overshoot * pull);
}

void ScrollView::MoveTo(float offset) {
    _offset = offset;
    _content->SetAnchoredPosition(_axis == 0 ? Vec2(-offset, 0) : Vec2(0, offset));
}

float ScrollView::Overshoot() const {
    return _offset - std::clamp(_offset, 0.0f, MaxOffset());
}

}  // namespace vialto
