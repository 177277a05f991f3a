/*
 * Computes a rectangle from its parent's bounds, two anchors, a pivot and a size of its own. The
 * setters change these inputs and call Refresh, which updates the bounds and passes a change down
 * to the children.
 */
#include "engine/ui/ui_rect.hpp"

#include <utility>

namespace vialto {

void UiRect::SetSize(Vec2 size) {
    if (size == Size()) return;
    // Stretched across a parent 400 wide, a width of 300 is stored as -100, so it becomes 400 when
    // the parent grows to 500.
    _ownSize = size - (_anchorMax - _anchorMin) * ParentBounds().Size();
    Refresh();
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void UiRect::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    Refresh();
}

void UiRect::Stretch(Insets insets) {
    const Vec2 low{insets.left, insets.bottom};
    _ownSize = -low - Vec2(insets.right, insets.top);
    SetAnchors(Anchor::kBottomLeft, Anchor::kTopRight);
    // With insets of 10 left and 20 right, the own width is -30 and a centred pivot sits at 10 -
    // 15 = -5 from the parent's middle.
    SetAnchoredPosition(low + _ownSize * _pivot);
}

void UiRect::Cover(const Rect& area) {
    if (_anchorMin != _anchorMax) SetAnchors(Anchor::kCenter, Anchor::kCenter);
    SetSize(area.Size());
    Object().SetLocalPosition(area.min + area.Size() * _pivot);
}

void UiRect::OnParentChanged(bool keptWorldPosition) {
    const Vec2 position = Object().LocalPosition();
    Refresh();
    // Refresh keeps the anchored position and so moves the object; this puts it back.
    if (keptWorldPosition) Object().SetLocalPosition(position);
}

Rect UiRect::ParentBounds() const {
    const SceneObject* parent = Object().Parent();
    const UiRect* rect = parent ? parent->Get<UiRect>() : nullptr;
    return rect ? rect->_bounds : Rect{};
}

void UiRect::Refresh() {
    const Rect parent = ParentBounds();
    // Must be read before `_anchorPoint` changes, as it is measured from there.
    const Vec2 anchoredPosition = AnchoredPosition();
    _anchorPoint = parent.min + parent.Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
    SetAnchoredPosition(anchoredPosition);

    const Vec2 size = glm::max((_anchorMax - _anchorMin) * parent.Size() + _ownSize, Vec2(0));
    const Rect bounds = Rect::FromSize(-size * _pivot, size);
    // Children depend on these bounds alone, so equal bounds end the descent.
    if (std::exchange(_bounds, bounds) == bounds) return;
    for (const SceneObject* child : Object().Children()) {
        if (UiRect* rect = child->Get<UiRect>()) rect->Refresh();
    }
    Resized.Raise();
}

UiRect& UiComponent::Box() const {
    if (!_box) _box = Object().GetOrAdd<UiRect>();
    return *_box;
}

}  // namespace vialto
