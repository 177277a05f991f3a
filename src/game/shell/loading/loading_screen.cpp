#include "game/shell/loading/loading_screen.hpp"

#include <fmt/format.h>

#include "engine/assets/assets.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/kit/kit.hpp"
#include "game/shell/hopping_balls.hpp"

namespace vialto::game {
namespace {

constexpr float kLogoY = 540;
constexpr float kLogoFloat = 18;
constexpr Seconds kFloatTime = 1400ms;

}  // namespace

void LoadingScreen::OnCreate() {
    Object().Add<Backdrop>().SetSprite(Assets::Load<Sprite>("Ui_Game_Bg_1"));
    const auto logo = kit::Picture(Object(), "logo").At(0, kLogoY);
    Tween::MoveY(logo.Box(), kLogoY + kLogoFloat, kFloatTime)
        .Ease(Ease::InOutSine)
        .Loop(Tween::kForever, LoopType::Yoyo);
    kit::Picture(Object(), "home_tubes").At(0, 30);

    _bar = kit::ProgressBar(Object(), theme::Tone::Green).At(0, -600).Hidden();
    AddUi<HoppingBalls>(_bar->Object(), "Balls", 5).At(0, 110);
    SetFillAmount(0);
}

void LoadingScreen::ShowBar() {
    _bar->Object().SetActive(true);
}

float LoadingScreen::FillAmount() const {
    return _bar->FillAmount();
}

void LoadingScreen::SetFillAmount(float amount) {
    _bar->SetFillAmount(amount);
    _bar->Caption().SetText(fmt::format("{}%", static_cast<int>(amount * 100)));
}

}  // namespace vialto::game
