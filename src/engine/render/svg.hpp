#pragma once

#include <string_view>

#include "base/geometry.hpp"
#include "engine/render/bitmap.hpp"

namespace vialto {

/// Draws `svg`, which measures `designSize`, scaled and centred on a bitmap of `pixels`. A picture that can't be drawn
/// is logged and stays transparent. Internal to engine/render.
Bitmap RasteriseSvg(std::string_view svg, Vec2 designSize, glm::ivec2 pixels, Vec2 scale);

}  // namespace vialto
