#pragma once

#include "base/geometry.hpp"
#include "engine/scene/component.hpp"

namespace vialto::game {

/// Lowers the top edge of its UI rectangle clear of the display's cut-out, once, before its first frame.
class SafeAreaAdaption final : public Component {
private:
    void OnBegin() override;
};

namespace RaycastUtilities {

/// Whether a touch at this screen position lands on the user interface rather than the board.
bool PointerIsOverUI(Vec2 screenPos);

}  // namespace RaycastUtilities
}  // namespace vialto::game
