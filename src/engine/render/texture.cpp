#include "engine/render/texture.hpp"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "base/clock.hpp"
#include "base/memory_stats.hpp"

#include "engine/render/composer.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/software_paint.hpp"

namespace vialto {

Texture::Texture(Bitmap bitmap) : _bitmap(std::make_shared<Bitmap>(std::move(bitmap))), _opaque(_bitmap->IsOpaque()) {
    CountPixels();
}

Texture::Texture(glm::ivec2 size, std::shared_ptr<BitmapJob> job)
    : _bitmap(std::make_shared<Bitmap>(Bitmap{size.x, size.y, {}})), _job(std::move(job)), _opaque(false) {}

namespace {

/// The bytes of textures freed since the heap was last trimmed, and whether a trim is due at the next frame's end.
int64_t freedBytes = 0;
bool trimDue = false;

/// How often, in real time, the pages that the heap holds resident beside its blocks in use are looked at, and when it
/// was last.
constexpr Seconds kFreePagesLook = 1s;
Seconds lastLook{};
/// The fewest of those pages since the heap was last trimmed: the stacks, the mappings of libraries' own and the
/// pages of the heap that a trim can't give back.
int64_t leastAside = 0;

int64_t Aside(const MemoryStats& memory) {
    return memory.anonymous - memory.heapUsed;
}

void Trim() {
    MemoryStats::TrimHeap();
    leastAside = Aside(MemoryStats::Now());
}

/// Of all textures.
Texture::Held held;

}  // namespace

Texture::~Texture() {
    // Its pixels, and as many again on a device that kept a copy.
    const int64_t bytes = static_cast<int64_t>(_bitmap->width) * _bitmap->height * 4;
    freedBytes += _countedInMemory + (_uploaded ? bytes : 0);
    Unload();
    held.inMemory -= _countedInMemory;
}

Texture::Held Texture::HeldBytes() {
    return held;
}

void Texture::CountPixels() const {
    const auto bytes = static_cast<int64_t>(_bitmap->pixels.size() * sizeof(uint32_t));
    held.inMemory += bytes - std::exchange(_countedInMemory, bytes);
}

void Texture::EndFrame() {
    if (std::exchange(trimDue, false)) return Trim();
    if (freedBytes >= kFreedToTrim) {
        freedBytes = 0;
        trimDue = true;
        return;
    }
    const Seconds now = Clock::RealTime();
    if (now - lastLook < kFreePagesLook) return;
    lastLook = now;
    // What else is freed, such as a closed panel's objects and text, or the copies that a graphics device frees some
    // frames after their textures, leaves free pages behind in the heap as well.
    const int64_t aside = Aside(MemoryStats::Now());
    if (aside - leastAside >= kFreedToTrim) return Trim();
    leastAside = std::min(leastAside, aside);
}

std::shared_ptr<const Bitmap> Texture::SharedPixels() const {
    Settle();
    Remake();
    return _bitmap;
}

const Bitmap& Texture::Pixels() const {
    Settle();
    Remake();
    return *_bitmap;
}

bool Texture::CanLetPixelsGo() const {
    if (!_uploaded || _putOff || _job || _remake || _bitmap->pixels.empty() || _bitmap.use_count() > 1) return false;
    const std::shared_ptr<SDL_Renderer> device = _device.lock();
    return device && !SoftwarePaint::PaintsFromMemory(*device);
}

void Texture::LetPixelsGo(BitmapJob::Maker remake) {
    if (!CanLetPixelsGo()) return;
    // In place, as calls that were made with these pixels hold their address.
    _bitmap->pixels = PixelRows();
    _remake = std::move(remake);
    CountPixels();
}

void Texture::TakePixelsBack(Bitmap pixels) {
    if (!_remake || pixels.width != _bitmap->width || pixels.height != _bitmap->height) return;
    _bitmap->pixels = std::move(pixels.pixels);
    _remake = nullptr;
    CountPixels();
}

void Texture::Remake() const {
    if (!_remake) return;
    // A maker that fails leaves it without pixels in memory, as an empty bitmap, rather than trying again each time.
    Bitmap made = std::exchange(_remake, nullptr)();
    if (made.width == _bitmap->width && made.height == _bitmap->height) _bitmap->pixels = std::move(made.pixels);
    CountPixels();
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
    CountPixels();
    _opaque = _bitmap->IsOpaque();
    // A device takes its textures with it.
    if (_uploaded && _device.expired()) {
        held.onDevice -= DeviceBytes();
        _uploaded = nullptr;
    }
    if (_uploaded) Upload();
}

bool Texture::BindTo(const std::shared_ptr<SDL_Renderer>& device) const {
    const bool sameDevice = !_device.owner_before(device) && !device.owner_before(_device);
    const bool sameFilter = std::exchange(_filtered, Graphics::FiltersTextures()) == Graphics::FiltersTextures();
    if ((sameDevice && sameFilter) || (_bitmap->pixels.empty() && !_job && !_remake)) return _uploaded || _putOff;
    if (sameDevice && _uploaded && _remake) {
        // Only the filter has changed, and the copy on the device holds all the pixels that there are.
        SDL_SetTextureScaleMode(_uploaded, _filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        _serial = NextUpload();
        return true;
    }

    Unload();
    // The new copy waits for the pixels that were let go, as for pixels on their way.
    if (_remake) _job = BitmapJob::Start(std::exchange(_remake, nullptr));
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
        held.onDevice += DeviceBytes();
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
    if (_uploaded) held.onDevice -= DeviceBytes();
    _uploaded = nullptr;
    _putOff = false;
    _bound = false;
}

}  // namespace vialto
