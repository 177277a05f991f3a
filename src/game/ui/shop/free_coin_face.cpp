/*
 * Switches a button between offer and countdown by listening to the shared gold timer; it starts
 * no cooldown itself.
 */
#include "game/ui/shop/free_coin_face.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "engine/ui/kit/kit.hpp"
#include "game/shell/timer_controller.hpp"
#include "game/ui/shop/get_coin_dialog.hpp"

namespace vialto::game {

void FreeCoinFace::OnCreate() {
    _adMark = kit::AdBadge(_button->Object());
    ChangeGoldButtonIcon(TimerController::InGoldCollingDown());
    _ticked = TimerController::AddGoldListener([this](float rawTime) { UpdateCountdown(rawTime); });
    TimerController::OnGoldTimerEnd().Subscribe(*this, [this] { ChangeGoldButtonIcon(false); });
}

// The tick listener was added without an owner, unlike the one for the timer's end, so it's
// dropped by hand.
void FreeCoinFace::OnTeardown() {
    _ticked.Reset();
}

void FreeCoinFace::UpdateCountdown(float rawTime) {
    // The tick that ends the cooldown may arrive after the news of its end.
    if (!TimerController::InGoldCollingDown()) return;
    // A visible ad mark means that the offer is still showing, so the first tick of a cooldown
    // changes the face.
    if (_adMark->IsActive()) ChangeGoldButtonIcon(true);
    // Fractions are cut off and negatives become 0: 125.7 seconds left give 125, shown as "2:05".
    const int remaining = std::max(0, static_cast<int>(TimerController::Countdown - rawTime));
    _button->SetCaption(fmt::format("{}:{:02}", remaining / 60, remaining % 60));
}

void FreeCoinFace::ChangeGoldButtonIcon(bool showTime) {
    _adMark->SetActive(!showTime);
    _button->SetIcon(showTime ? kit::IconArt("clock") : kit::Art("coin"));
    _button->SetTone(showTime ? kit::Tone::Slate : kit::Tone::Green);
    _button->SetCaption(showTime ? "" : fmt::format("+{}", GetCoinDialog::kGoldAmount));
}

}  // namespace vialto::game
