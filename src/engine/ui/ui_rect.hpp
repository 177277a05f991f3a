#pragma once

#include "base/event.hpp"
#include "base/geometry.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {

/// Points of a rectangle, as shares of its size from the bottom left corner.
struct Anchor {
    static constexpr Vec2 kTopLeft{0.0f, 1.0f};
    static constexpr Vec2 kTop{0.5f, 1.0f};
    static constexpr Vec2 kTopRight{1.0f, 1.0f};
    static constexpr Vec2 kLeft{0.0f, 0.5f};
    static constexpr Vec2 kCenter{0.5f, 0.5f};
    static constexpr Vec2 kRight{1.0f, 0.5f};
    static constexpr Vec2 kBottomLeft{0.0f, 0.0f};
    static constexpr Vec2 kBottom{0.5f, 0.0f};
    static constexpr Vec2 kBottomRight{1.0f, 0.0f};
};

/// Distances inwards from the edges of a rectangle.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
    static constexpr Insets Sides(float horizontal, float vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    Rect Inside(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

/// The rectangle of a UI object, tied to its parent's by two anchors. Where they coincide it has a size of its own;
/// where they differ it stretches with the parent. The object's position is that of the pivot, so moving the object
/// and setting the anchored position are the same thing. At first it is 100 × 100, centred in its parent.
class UiRect final : public Component {
public:
    /// In the object's own space.
    const Rect& Bounds() const { return _bounds; }
    /// In screen pixels, which are the world space of everything on a canvas.
    Rect ScreenBounds() const { return Object().LocalToWorld().Apply(_bounds); }
    Vec2 ScreenToLocal(Vec2 point) const { return Object().LocalToWorld().Inverse().Apply(point); }

    Vec2 Size() const { return _bounds.Size(); }
    void SetSize(Vec2 size);

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const { return Object().LocalPosition() - _anchorPoint; }
    void SetAnchoredPosition(Vec2 position) { Object().SetLocalPosition(_anchorPoint + position); }

    /// Keeps the anchored position, and how much larger than the span of the anchors it is.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);

    /// Covers the parent, less `insets`, now and when that changes size.
    void Stretch(Insets insets = {});
    /// Covers `area` of the parent's space, and no longer stretches with it.
    void Cover(const Rect& area);

    Event<> Resized;

protected:
    void OnCreate() override { Refresh(); }
    void OnParentChanged(bool keptWorldPosition) override;

private:
    Rect ParentBounds() const;
    void Refresh();

    Vec2 _anchorMin = Anchor::kCenter;
    Vec2 _anchorMax = Anchor::kCenter;
    Vec2 _pivot = Anchor::kCenter;
    /// The size less the span of the anchors.
    Vec2 _ownSize{100, 100};

    Vec2 _anchorPoint{0, 0};
    Rect _bounds;
};

/// A component that lives in a rectangle, which it adds to its object if there is none.
class UiComponent : public Component {
public:
    UiRect& Box() const;

private:
    mutable Handle<UiRect> _box;
};

}  // namespace vialto
