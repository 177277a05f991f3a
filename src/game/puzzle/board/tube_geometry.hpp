#pragma once

/// The measures that every tube skin is drawn to, in world units above the tube's bottom.
namespace vialto::game::TubeGeometry {

inline constexpr float kSlotPitch = 1.2f;

/// The centre of the ball in slot `index`.
constexpr float SlotHeight(int index) {
    return 0.705f + kSlotPitch * static_cast<float>(index);
}

/// The rim of a tube of `size` slots.
constexpr float MouthHeight(int size) {
    return 0.64f + kSlotPitch * static_cast<float>(size);
}

}  // namespace vialto::game::TubeGeometry
