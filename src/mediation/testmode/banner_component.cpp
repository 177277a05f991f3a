/*
 * Sizes, colours and places the strip of a simulated banner. Dimensions come in dp and are turned
 * into canvas units before they reach the box. The size has to be set before the position, because
 * the placing reads the strip's height back from the box.
 */
#include "mediation/testmode/banner_component.hpp"

#include <iterator>
#include <stdexcept>

#include "base/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/image.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {
namespace {

constexpr Color kColors[] = {Color::Rgb(0xFF0000), Color::Rgb(0xFFEB04),  Color::Rgb(0x0000FF),
                             Color::Rgb(0x00FF00), {0.5f, 0.5f, 0.5f, 1}, Color::Black()};
/// Wider than any screen.
constexpr int kAdaptiveWidthDp = 1080;

float ToCanvas(int dp) {
    return Utils2::Dp2CanvasDimension(static_cast<float>(dp), Mediation::Instance().IsPadDevice());
}

}  // namespace

void BannerComponent::OnCreate() {
    Object().GetOrAdd<Image>().SetColor(kColors[Random::Range(0, static_cast<int>(std::size(kColors)))]);
}

void BannerComponent::SetADSize(AdSize adSize) {
    // An adaptive banner takes the fixed wide width in place of its own, but keeps the height of
    // its ad size.
    const bool adaptive = adSize.IsBannerOrLeaderBoard() && Mediation::AdaptiveBanner();
    Box().SetSize({ToCanvas(adaptive ? kAdaptiveWidthDp : adSize.width), ToCanvas(adSize.height)});
}

void BannerComponent::SetAdPosition(AdSize adSize, AdPosition adPosition) {
    const auto margins = PluginManagerHelper::GetVerticalMargins(adSize);
    const float top = ToCanvas(margins.top);
    const float bottom = ToCanvas(margins.bottom);
    const float height = Box().Size().y;
    // The strip's pivot is the middle of its bottom edge.
    const auto place = [this](Vec2 anchor, float y) {
        Box().SetAnchors(anchor, anchor);
        Box().SetAnchoredPosition({0, y});
    };
    switch (adPosition) {
        case AdPosition::Top:
            // With a height of 100 and a top margin of 20, y is -120, so the strip spans -120 to
            // -20 from the top edge.
            return place(Anchor::kTop, -top - height);
        case AdPosition::Center:
            // The same strip with a bottom margin of 0 gets y = -70 and spans -70 to 30, which
            // puts its middle 20 below the centre.
            return place(Anchor::kCenter, bottom - top - height / 2);
        case AdPosition::Bottom:
            return place(Anchor::kBottom, bottom);
    }
    throw std::out_of_range("adPosition");
}

}  // namespace vialto::admux
