#include "game/ui/chest/chest_reward_bar.hpp"

#include <fmt/format.h>

#include "game/ui/tools/screen_parts.hpp"

namespace vialto::game {
namespace {

const char* ArtOf(PropType type) {
    switch (type) {
        case PropType::Gold:
            return "coin_pile";
        case PropType::Tube:
            return "Tube";
        case PropType::Revoke:
            return "Revoke";
        case PropType::Hint:
            break;
    }
    return "star_gold";
}

}  // namespace

void ChestRewardBar::OnCreate() {
    constexpr TextStyle kAmount{
        .size = 88, .bold = true, .effects = {.outline = 0.08f, .outlineColor = Color::Rgb(0x5A2E00)}};
    _flashParticle = Effect(Object(), "prize_flash");
    _propIcon = kit::Picture(Object(), SpriteRef()).Size(330, 255).At(0, 30);
    _propAmount = kit::Text(Object(), "", kAmount).Size(330, 110).At(0, -130);
    _starParticle = Effect(Object(), "prize_stars");
}

void ChestRewardBar::Init(PropType type, int amount) {
    _type = type;
    _normalAmount = amount;
    _propIcon->SetSprite(kit::Art(ArtOf(type)));
    MultiAmount(1);
}

void ChestRewardBar::MultiAmount(int multiple) {
    _multiple = multiple;
    UpdateAmount();
}

void ChestRewardBar::Show() {
    Object().SetActive(true);
    _flashParticle->Play();
}

void ChestRewardBar::UpdateAmount() {
    _propAmount->SetText(_normalAmount == 0 ? "" : fmt::format("x{}", Amount()));
}

}  // namespace vialto::game
