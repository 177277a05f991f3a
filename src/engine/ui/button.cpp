/*
 * Turns pointer events into a pressed state and clicks; a toggle subscribes to its own click, so
 * it flips through `SetOn` and raises `ValueChanged`.
 */
#include "engine/ui/button.hpp"

#include <utility>

namespace vialto {

Button::Button() {
    PointerDown.Subscribe(*this, [this](Vec2) { _pressed = true; });
    PointerUp.Subscribe(*this, [this] { _pressed = false; });
    PointerClicked.Subscribe(*this, [this](Vec2) { Clicked.Raise(); });
}

Toggle::Toggle(bool on) : _on(on) {
    Clicked.Subscribe(*this, [this] { SetOn(!_on); });
}

void Toggle::SetOn(bool on) {
    if (std::exchange(_on, on) != on) ValueChanged.Raise(on);
}

}  // namespace vialto
