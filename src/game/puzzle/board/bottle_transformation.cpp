/*
 * Takes a tube's size from its renderer and makes the child objects that mark its ball slots.
 */
#include "game/puzzle/board/bottle_transformation.hpp"

#include "engine/scene/scene_object.hpp"
#include "game/puzzle/board/board_context.hpp"
#include "game/puzzle/board/bottle_renderer.hpp"
#include "game/puzzle/board/tube_geometry.hpp"

namespace vialto::game {

float BottleTransformation::Width() const {
    return _renderer.GetRenderWidth();
}

float BottleTransformation::Height() const {
    return _renderer.GetRenderHeight();
}

float BottleTransformation::RawWidth() const {
    return BottleRenderer::GetRawWidth();
}

float BottleTransformation::RawHeight() const {
    return BottleRenderer::GetRawHeight(_context.maxSize);
}

void BottleTransformation::ResetTransfer(int size) {
    // The `<=` adds the hover slot: size 4 gives slots 0 to 4, the last at 0.705 + 4 * 1.2 =
    // 5.505, just over the rim at 5.44. Slots already made stay.
    for (int index = static_cast<int>(_ballLocations.size()); index <= size; ++index) {
        SceneObject& slot = Object().AddChild("Slot");
        slot.SetLocalPosition({0, TubeGeometry::SlotHeight(index)});
        _ballLocations.emplace_back(slot);
    }
}

}  // namespace vialto::game
