#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "base/geometry.hpp"
#include "engine/render/painter.hpp"

namespace vialto::bench {

/// The pictures of the fullest board, the background, fourteen tubes and the balls of twelve, or those that a frame of
/// the game drew, rasterised once and then copied by plain SDL calls: what the game's frame is measured against. Needs
/// `Screen::Set` and the assets.
class BareScene {
public:
    /// Rasterises the pictures for `device`, which must outlive this.
    explicit BareScene(SDL_Renderer& device);
    /// The same copies as a frame of the game made, of the same pixels, each texture uploaded once.
    BareScene(SDL_Renderer& device, const std::vector<PaintedCopy>& copies);
    BareScene(const BareScene&) = delete;
    BareScene& operator=(const BareScene&) = delete;
    ~BareScene();

    /// Clears, copies every picture and presents.
    void DrawFrame();

private:
    SDL_Renderer& _device;
    std::vector<SDL_Texture*> _textures;
    struct Copy {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_Rect target;
        std::optional<SDL_Rect> clip;
    };
    std::vector<Copy> _copies;
};

}  // namespace vialto::bench
