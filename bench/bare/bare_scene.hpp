#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <SDL.h>

#include "base/geometry.hpp"

namespace vialto::bench {

/// The pictures of the fullest board, the background, fourteen tubes and the balls of twelve, rasterised once and then
/// copied by plain SDL calls: what the game's frame is measured against. Needs `Screen::Set` and the assets.
class BareScene {
public:
    /// Rasterises the pictures for `device`, which must outlive this.
    explicit BareScene(SDL_Renderer& device);
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;
    ~BareScene();

    /// Clears, copies every picture and presents.
    void DrawFrame();

private:
    SDL_Renderer& _device;
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> _copies;
};

}  // namespace vialto::bench
