#include "engine/render/texture.hpp"

#include <SDL.h>

#include "engine/render/composer.hpp"
#include "engine/render/graphics.hpp"

namespace vialto {

Texture::Texture(Bitmap bitmap) : _bitmap(std::move(bitmap)), _opaque(_bitmap.IsOpaque()) {}

Texture::~Texture() {
    Unload();
}

SDL_Texture* Texture::On(const std::shared_ptr<SDL_Renderer>& device) const {
    const bool sameDevice = !_device.owner_before(device) && !device.owner_before(_device);
    const bool sameFilter = std::exchange(_filtered, Graphics::FiltersTextures()) == Graphics::FiltersTextures();
    if ((sameDevice && sameFilter) || _bitmap.pixels.empty()) return _uploaded;

    Unload();
    _device = device;
    _uploaded = SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, _bitmap.width,
                                  _bitmap.height);
    static uint64_t uploads = 0;
    _serial = ++uploads;
    if (_uploaded) {
        SDL_UpdateTexture(_uploaded, nullptr, _bitmap.pixels.data(), _bitmap.width * 4);
        SDL_SetTextureScaleMode(_uploaded, _filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return _uploaded;
}

void Texture::Unload() const {
    // A device takes its textures with it.
    if (_uploaded && !_device.expired()) {
        Composer::Forget(_uploaded);
        SDL_DestroyTexture(_uploaded);
    }
    _uploaded = nullptr;
}

}  // namespace vialto
