#pragma once

#include "engine/ui/pointer_target.hpp"

namespace vialto {

/// The behaviour of a button; the kit gives it a look. The test driver knows it by its object's name.
class Button : public PointerTarget {
public:
    Button();

    bool IsPressed() const { return _pressed; }

    Event<> Clicked;

private:
    bool _pressed = false;
};

/// A button that flips a switch.
class Toggle : public Button {
public:
    explicit Toggle(bool on = false);

    bool IsOn() const { return _on; }
    /// Raises `ValueChanged` if that is a change.
    void SetOn(bool on);
    void SetOnWithoutNotify(bool on) { _on = on; }

    Event<bool> ValueChanged;

private:
    bool _on;
};

}  // namespace vialto
