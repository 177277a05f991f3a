#pragma once

#include "engine/ui/layout.hpp"
#include "engine/ui/pointer_target.hpp"

namespace vialto {

/// A clipped window onto a longer content, moved by drag or wheel. It glides on after a flick and springs back from
/// beyond either end.
class ScrollView final : public PointerTarget {
public:
    explicit ScrollView(Axis axis = Axis::Vertical) : _axis(axis == Axis::Horizontal ? 0 : 1) {}

    /// The parent of what scrolls. It is as broad as the view; give it a length, or a layout that fits its children.
    UiRect& Content() const { return *_content; }

    /// How far the content has moved from its top or left end.
    float Offset() const { return _offset; }
    float MaxOffset() const;
    /// Jumps there, or to the nearer end.
    void ScrollTo(float offset);

    bool TakesDrag(Vec2 direction) const override;

protected:
    void OnCreate() override;
    void OnDisable() override { _dragging = false; }

private:
    void OnFrame() override;
    void Drag(Vec2 screenMove);
    void Glide(float seconds);
    void MoveTo(float offset);
    float Overshoot() const;

    int _axis;
    Handle<UiRect> _content;
    float _offset = 0;
    float _velocity = 0;
    float _draggedThisFrame = 0;
    bool _dragging = false;
};

}  // namespace vialto
