#pragma once

#include "base/subscription.hpp"
#include "engine/ui/kit/controls.hpp"

namespace vialto::game {

/// Makes a button show the free coins on offer or, while their cooldown runs, the time that is left.
class FreeCoinFace final : public Component {
public:
    explicit FreeCoinFace(kit::PushButton& button) : _button(button) {}

private:
    void OnCreate() override;
    void OnTeardown() override;
    void UpdateCountdown(float rawTime);
    void ChangeGoldButtonIcon(bool showTime);

    Handle<kit::PushButton> _button;
    Handle<SceneObject> _adMark;
    Subscription _ticked;
};

}  // namespace vialto::game
