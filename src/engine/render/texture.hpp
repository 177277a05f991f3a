#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.hpp"
#include "engine/render/bitmap.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace vialto {

/// A bitmap that can be painted. It reaches the graphics device when it is first drawn, so making
/// one needs no renderer, and it may outlive the renderer.
class Texture {
public:
    explicit Texture(Bitmap bitmap);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Vec2 Size() const { return {_bitmap.width, _bitmap.height}; }
    const Bitmap& Pixels() const { return _bitmap; }

private:
    friend class Painter;

    /// The copy on `device`; null for an empty bitmap.
    SDL_Texture* On(const std::shared_ptr<SDL_Renderer>& device) const;
    void Unload() const;

    Bitmap _bitmap;
    bool _opaque;
    mutable std::weak_ptr<SDL_Renderer> _device;
    mutable SDL_Texture* _uploaded = nullptr;
    /// Tells this upload from any other, even one at the same address.
    mutable uint64_t _serial = 0;
    mutable bool _filtered = true;
};

using TextureRef = std::shared_ptr<const Texture>;

}  // namespace vialto
