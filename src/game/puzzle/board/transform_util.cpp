#include "game/puzzle/board/transform_util.hpp"

#include <numeric>

#include "engine/render/camera.hpp"
#include "engine/ui/ui_rect.hpp"

namespace vialto::game::TransformUtil {

std::vector<float> CalculateRatio(std::span<const Vec2> paths) {
    std::vector<float> ratios;
    for (size_t i = 1; i < paths.size(); ++i) ratios.push_back(glm::distance(paths[i - 1], paths[i]));
    const float total = std::accumulate(ratios.begin(), ratios.end(), 0.0f);
    for (float& ratio : ratios) ratio = total > 0 ? ratio / total : 1 / static_cast<float>(ratios.size());
    return ratios;
}

Vec2 WorldPos2CenterAnchoredPos(Vec2 worldPos, const UiRect& parent) {
    return parent.ScreenToLocal(Camera::MainView().Apply(worldPos));
}

Vec2 SwitchRectTransform(const UiRect& from, const UiRect& to) {
    // A rectangle's pivot is the origin of its own space, so neither pivot needs correcting for.
    return to.AnchoredPosition() + to.ScreenToLocal(from.Object().Position());
}

}  // namespace vialto::game::TransformUtil
