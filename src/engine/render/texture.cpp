#include "engine/render/texture.hpp"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "base/memory_stats.hpp"

#include "engine/render/composer.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/software_paint.hpp"

namespace vialto {

Texture::Texture(Bitmap bitmap) : _bitmap(std::make_shared<Bitmap>(std::move(bitmap))), _opaque(_bitmap->IsOpaque()) {}

Texture::Texture(glm::ivec2 size, std::shared_ptr<BitmapJob> job)
    : _bitmap(std::make_shared<Bitmap>(Bitmap{size.x, size.y, {}})), _job(std::move(job)), _opaque(false) {}

namespace {

/// The bytes of textures freed since the heap was last trimmed, and whether a trim is due at the next frame's end.
int64_t freedBytes = 0;
bool trimDue = false;

}  // namespace

Texture::~Texture() {
    // Its pixels, and as many again on a device that kept a copy.
    const int64_t bytes = static_cast<int64_t>(_bitmap->width) * _bitmap->height * 4;
    freedBytes += _uploaded ? 2 * bytes : bytes;
    Unload();
}

void Texture::EndFrame() {
    if (std::exchange(trimDue, false)) {
        MemoryStats::TrimHeap();
    } else if (freedBytes >= kFreedToTrim) {
        freedBytes = 0;
        trimDue = true;
    }
}

std::shared_ptr<const Bitmap> Texture::SharedPixels() const {
    Settle();
    return _bitmap;
}

const Bitmap& Texture::Pixels() const {
    Settle();
    return *_bitmap;
}

void Texture::Settle() const {
    if (!_job) return;
    Bitmap made = std::exchange(_job, nullptr)->Take();
    if (made.width != _bitmap->width || made.height != _bitmap->height) {
        Bitmap fitted{_bitmap->width, _bitmap->height,
                      PixelRows(static_cast<size_t>(_bitmap->width) * _bitmap->height)};
        for (int y = 0; y < std::min(made.height, fitted.height); ++y) {
            for (int x = 0; x < std::min(made.width, fitted.width); ++x) {
                fitted.pixels[static_cast<size_t>(y) * fitted.width + x] = made.At(x, y);
            }
        }
        made = std::move(fitted);
    }
    // In place: calls that wait for these pixels hold their address.
    *_bitmap = std::move(made);
    _opaque = _bitmap->IsOpaque();
    // A device takes its textures with it.
    if (_uploaded && _device.expired()) _uploaded = nullptr;
    if (_uploaded) Upload();
}

bool Texture::BindTo(const std::shared_ptr<SDL_Renderer>& device) const {
    const bool sameDevice = !_device.owner_before(device) && !device.owner_before(_device);
    const bool sameFilter = std::exchange(_filtered, Graphics::FiltersTextures()) == Graphics::FiltersTextures();
    if ((sameDevice && sameFilter) || (_bitmap->pixels.empty() && !_job)) return _uploaded || _putOff;

    Unload();
    _device = device;
    _bound = true;
    _serial = NextUpload();
    // Such a device copies most pictures from memory; making and filling a copy on it of a large one would cost more
    // than the frame that shows it.
    if (SoftwarePaint::PaintsFromMemory(*device)) {
        _putOff = true;
        return true;
    }
    Create();
    return _uploaded != nullptr;
}

SDL_Texture* Texture::Made() const {
    if (std::exchange(_putOff, false)) Create();
    return _uploaded;
}

void Texture::Create() const {
    const std::shared_ptr<SDL_Renderer> device = _device.lock();
    if (!device) return;
    _uploaded = SDL_CreateTexture(device.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, _bitmap->width,
                                  _bitmap->height);
    if (_uploaded) {
        if (!_job) Upload();
        SDL_SetTextureScaleMode(_uploaded, _filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
}

uint64_t Texture::NextUpload() {
    static uint64_t uploads = 0;
    return ++uploads;
}

void Texture::Upload() const {
    if (!_bitmap->pixels.empty()) SDL_UpdateTexture(_uploaded, nullptr, _bitmap->pixels.data(), _bitmap->width * 4);
}

void Texture::Unload() const {
    // A device takes its textures with it.
    if (_bound && !_device.expired()) {
        Painter::Forget(*this);
        Composer::Forget(_uploaded, this);
        if (_uploaded) SDL_DestroyTexture(_uploaded);
    }
    _uploaded = nullptr;
    _putOff = false;
    _bound = false;
}

}  // namespace vialto
