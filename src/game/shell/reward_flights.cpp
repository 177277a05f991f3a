// The flying rewards of `UIManager`.

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "base/random.hpp"
#include "engine/tween/tween.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/shell/audio_manager.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {
namespace {

// Lengths are canvas units, so that a flight looks the same on every screen. Speeds are units a second.
constexpr float kLongestBurst = 500;
constexpr float kBurstSpeed = 800;
constexpr float kHomingSpeed = 5000;
constexpr Seconds kBeforeBurst = 50ms;
constexpr Seconds kBeforeHoming = 150ms;

constexpr Seconds kPropFlightTime = 700ms;
constexpr float kLandedPropScale = 0.4f;

// Picks a direction from a random point in a square, then a separate distance of up to 500, so a
// coin's distance doesn't depend on how far out that point lay. A point almost at the centre has
// no usable direction, and normalizing it would divide by about zero, so that coin stays where it
// is.
Vec2 DrawBurst() {
    constexpr float kRange = 100;
    constexpr float kNoDirection = 0.00001f;
    // Drawn in a statement of its own, because C++ doesn't fix the order in which two calls in one
    // argument list run.
    const float x = Random::Range(-kRange, kRange);
    const Vec2 direction(x, Random::Range(-kRange, kRange));
    const float distance = Random::Range(0.0f, kLongestBurst);
    return glm::length(direction) > kNoDirection ? glm::normalize(direction) * distance : Vec2(0);
}

/// From the parent's centre out to a random point, and on to `end` in the parent's space.
Tween FlyCoin(SceneObject& coin, Vec2 end) {
    coin.SetLocalScale(1);
    coin.SetLocalPosition({0, 0});
    const Vec2 burst = DrawBurst();
    // Both moves go at a set speed, so their times follow from the distance: a burst of 400 units
    // takes 0.5 s, and 2000 units on to the target take 0.4 s. Coins of one batch therefore land
    // at different moments.
    return Tween::Sequence(coin)
        .AppendInterval(kBeforeBurst)
        .Append(Tween::LocalMove(coin, burst, Seconds(glm::length(burst) / kBurstSpeed)).Ease(Ease::InOutQuad))
        .AppendInterval(kBeforeHoming)
        .Append(Tween::LocalMove(coin, end, Seconds(glm::distance(burst, end) / kHomingSpeed)).Ease(Ease::InQuad));
}

// The event that tells a counter its new amount, or nothing for a type that has no counter here.
std::optional<UIEventID> CounterOf(PropType type) {
    switch (type) {
        case PropType::Gold:
            return UIEventID::OnCoinUpdate;
        case PropType::Tube:
            return UIEventID::OnPropTubeUpdate;
        case PropType::Revoke:
            return UIEventID::OnPropRevokeUpdate;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Sends one coin for each `multi` of gold and raises the shown amount as each lands. With
// lastAmount 100, addition 50 and multi 10, five coins fly and the counter gets 110, 120, 130, 140
// and 150. An addition of 0 makes no coins.
void UIManager::GetMultiGold(int lastAmount, int addition, Vec2 endPosition, int multi,
                             std::function<void()> onComplete) {
    // The test for zero or less comes first, so the remainder is never taken by 0.
    if (multi <= 0 || addition % multi != 0) throw std::invalid_argument("金币倍率错误");
    LogUtils::PanelLog(fmt::format("gold end pos is ({:.2f}, {:.2f})", endPosition.x, endPosition.y));

    const int count = addition / multi;
    // Shared by the callbacks, which run after this method has returned. Each adds to the same
    // total, so the counter climbs steadily in whatever order the coins land.
    const auto shown = std::make_shared<int>(lastAmount);
    for (int i = 0; i < count; ++i) {
        SceneObject& canvas = *_tools.popupCanvas;
        SceneObject& coin = _tools.gold(canvas);
        // The target comes in world space, while FlyCoin moves the coin within its parent, so the
        // point is converted to the canvas's space first.
        FlyCoin(coin, canvas.LocalToWorld().Inverse().Apply(endPosition)).OnComplete([=, &coin] {
            *shown += multi;
            UIEventHandler::Instance().PostEvent(UIEventID::OnCoinUpdate, *shown);
            LoadManager::ReleaseObject(coin);
            if (i == 0) AudioManager::Instance().PlayCollectMultiCoin();
            if (i == count - 1 && onComplete) onComplete();
        });
    }
}

// Flies one object however large the addition is, and posts the final sum once on landing: 3 with
// an addition of 2 posts 5. The object is released at the end, so the caller must not use it after
// onComplete.
void UIManager::GetProp(PropType type, int lastAmount, int addition, SceneObject& propContent, Vec2 endPosition,
                        std::function<void()> onComplete) {
    propContent.SetParent(&*_tools.popupCanvas);
    Tween::Sequence(propContent)
        .Append(Tween::Scale(propContent, kLandedPropScale, kPropFlightTime))
        .Join(Tween::Move(propContent, endPosition, kPropFlightTime).Ease(Ease::InQuad))
        .OnComplete([=, &propContent] {
            // A type without a counter posts nothing, but its object is still released and the
            // callback still runs.
            if (const auto counter = CounterOf(type))
                UIEventHandler::Instance().PostEvent(*counter, lastAmount + addition);
            LoadManager::ReleaseObject(propContent);
            if (onComplete) onComplete();
        });
}

}  // namespace vialto::game
