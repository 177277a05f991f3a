/*
 * Builds the first screen in code and keeps handles to the two parts that change later, the title
 * and the bar. OnCreate leaves the title raised and the bar hidden at 0%. ShowBar then moves the
 * title down from 720 to 540 and reveals the bar. The fill lives in the bar itself, so reading it
 * back can't disagree with what is drawn.
 */
#include "game/shell/loading/loading_screen.hpp"

#include <fmt/format.h>

#include "engine/assets/assets.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/shell/hopping_balls.hpp"

namespace vialto::game {
namespace {

/// Clear of the privacy dialog.
constexpr float kRaisedTitleY = 720;
constexpr float kTitleY = 540;
constexpr Seconds kSettleTime = 450ms;
constexpr float kLogoFloat = 18;
constexpr Seconds kFloatTime = 1400ms;

}  // namespace

void LoadingScreen::OnCreate() {
    Object().Add<Backdrop>().SetSprite(Assets::Load<Sprite>("Ui_Game_Bg_1"));
    _title = kit::Slot(Object(), "Title", 0, 0).At(0, kRaisedTitleY);
    const auto logo = kit::Picture(_title->Object(), "logo");
    // The logo floats inside the title's slot, so this endless tween and the one in ShowBar move
    // different boxes and don't overwrite each other.
    Tween::MoveY(logo.Box(), kLogoFloat, kFloatTime).Ease(Ease::InOutSine).Loop(Tween::kForever, LoopType::Yoyo);
    kit::Picture(Object(), "home_tubes").At(0, 30);

    _bar = kit::ProgressBar(Object(), theme::Tone::Green).At(0, -600).Hidden();
    AddUi<HoppingBalls>(_bar->Object(), "Balls", 5).At(0, 110);
    SetFillAmount(0);
}

void LoadingScreen::ShowBar() {
    Tween::MoveY(*_title, kTitleY, kSettleTime).Ease(Ease::OutBack);
    _bar->Object().SetActive(true);
}

float LoadingScreen::FillAmount() const {
    return _bar->FillAmount();
}

void LoadingScreen::SetFillAmount(float amount) {
    _bar->SetFillAmount(amount);
    // The cast cuts off the fraction, so 0.996 reads "99%" and "100%" has to wait for a full bar.
    _bar->Caption().SetText(fmt::format("{}%", static_cast<int>(amount * 100)));
}

}  // namespace vialto::game
