// Colours as SDL takes them. Internal to engine/render.
#pragma once

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "base/color.hpp"

namespace vialto {

inline SDL_Color ToSdl(Color color) {
    const auto byte = [](float channel) {
        // Clamped first, since a channel outside 0 to 1 would not fit in a byte; 0.5 gives 127.5,
        // which rounds away from zero to 128.
        return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

inline void SetDrawColor(SDL_Renderer* device, Color color) {
    const SDL_Color bytes = ToSdl(color);
    SDL_SetRenderDrawColor(device, bytes.r, bytes.g, bytes.b, bytes.a);
}

}  // namespace vialto
