/*
 * Numbers a colour's sprite by its place in the skin's colour list, so the order of the `Add`
 * calls decides the result.
 */
#include "game/data/render_assets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "base/enum_names.hpp"

namespace vialto::game {

int BallAsset::GetSpriteIndex(BallColor color) const {
    const auto found = std::ranges::find(keyData, color);
    if (found == keyData.end()) {
        throw std::out_of_range(fmt::format("Wrong ball render in index {}, color {}", index, EnumName(color)));
    }
    // The first colour gives 1; one added twice keeps its first place.
    return static_cast<int>(found - keyData.begin()) + 1;
}

}  // namespace vialto::game
