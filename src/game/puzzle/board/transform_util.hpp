#pragma once

#include <span>
#include <vector>

#include "base/geometry.hpp"

namespace vialto {
class UiRect;
}

namespace vialto::game::TransformUtil {

/// Each segment's share of the path's length; equal shares if it has none.
std::vector<float> CalculateRatio(std::span<const Vec2> paths);

/// The point of `parent`'s own space that lies over a point of the board.
Vec2 WorldPos2CenterAnchoredPos(Vec2 worldPos, const UiRect& parent);

/// The anchored position that would put `to` where `from` is.
Vec2 SwitchRectTransform(const UiRect& from, const UiRect& to);

}  // namespace vialto::game::TransformUtil
