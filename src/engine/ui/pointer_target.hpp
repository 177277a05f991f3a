#pragma once

#include "base/event.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto {

/// Makes a rectangle answer the pointer. It also hears of what lands on its descendants, unless a nearer target
/// takes that. Points and moves are in screen pixels.
class PointerTarget : public UiComponent {
public:
    /// Whether it and every group above it are interactable.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) { _interactable = interactable; }

    Event<Vec2> PointerDown;
    /// Ends every press: by a release anywhere, or because a drag took over.
    Event<> PointerUp;
    /// Pressed and released on it, with no drag between.
    Event<Vec2> PointerClicked;
    /// The pointer went down on it or slid onto it. As on a touch screen, there is no hovering.
    Event<> PointerEntered;

    /// A drag goes to the nearest target that takes it; by default, one with a listener here.
    Event<Vec2> Dragged;
    Event<> DragEnded;
    /// In notches; goes to the nearest target with a listener.
    Event<Vec2> Wheeled;

    virtual bool TakesDrag(Vec2 /*direction*/) const { return Dragged.HasListeners(); }

protected:
    void OnEnable() override { Box(); }

private:
    bool _interactable = true;
};

}  // namespace vialto
