#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/bitmap_job.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace vialto {

/// A bitmap that can be painted. It reaches the graphics device when it is first drawn, so making
/// one needs no renderer, and it may outlive the renderer.
///
/// Its pixels may still be on their way from a worker: such a texture has its size already, so that a frame can place
/// and bind it, and the frame waits for the pixels before its copies are made. Main thread.
class Texture {
public:
    explicit Texture(Bitmap bitmap);
    /// Of `size` pixels, which `job` makes; a bitmap of another size is cut or widened to it.
    Texture(glm::ivec2 size, std::shared_ptr<BitmapJob> job);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    Vec2 Size() const { return {_bitmap->width, _bitmap->height}; }
    /// Waits for pixels on their way.
    const Bitmap& Pixels() const;
    /// The same, for a worker to read without a copy: once settled, they never change.
    std::shared_ptr<const Bitmap> SharedPixels() const;
    bool IsPending() const { return _job != nullptr; }
    /// Waits for pixels on their way, and brings them to the copy on the device, if there is one.
    void Settle() const;

    /// Frees its pixels in memory where the copy on its device draws it alone, as on a device that keeps copies of its
    /// own: `remake` makes them again, on any thread, should they be needed after all, as `Pixels` does on the spot and
    /// a copy on another device does as pixels on their way. Nothing is freed where the device paints from memory or
    /// has no copy yet, or the pixels are on their way or shared with a worker.
    void LetPixelsGo(BitmapJob::Maker remake);
    /// Whether `LetPixelsGo` would free them now.
    bool CanLetPixelsGo() const;
    /// Whether its pixels are in memory, or on their way there.
    bool HasPixels() const { return !_remake; }
    /// Takes back the pixels that it let go, as its maker made them again elsewhere.
    void TakePixelsBack(Bitmap pixels);
    /// Whether its pixels are on their way from a worker that is making them now.
    bool IsBeingMade() const { return _job && _job->IsBeingMade(); }
    /// Makes on this thread the pixels that no worker has begun yet, for `Settle` to take.
    void MakeHereIfNotBegun() const {
        if (_job) _job->MakeHereIfNotBegun();
    }

    /// Tells an upload from any other, even one at the same address. For what a device paints without a texture.
    static uint64_t NextUpload();

    /// After each frame shown: once textures of `kFreedToTrim` bytes or more have been freed, such as a closed panel's
    /// labels, hands the heap's free pages back to the system, a frame later, by when the graphics device has freed
    /// its copies of them too. Otherwise the allocator keeps those pages, as many megabytes as a panel held. And once a
    /// second of real time, it hands them back as well if the heap's free pages have grown by as much since they were
    /// last handed back, whatever freed them.
    static void EndFrame();
    static constexpr int64_t kFreedToTrim = 2 << 20;

    /// For painting: the copy on the device that it was last bound to, made now if that was put off; null if there is
    /// none.
    SDL_Texture* Made() const;

    /// The bytes of pixels that all textures hold in memory, and of their copies on graphics devices.
    struct Held {
        int64_t inMemory = 0;
        int64_t onDevice = 0;
    };
    static Held HeldBytes();

private:
    friend class Painter;
    friend class SlicedWholes;

    /// Readies it to be painted on `device`: false for an empty bitmap. The copy on the device is made now, unless
    /// the device paints copies from memory; that of a pending texture holds no pixels until it settles.
    bool BindTo(const std::shared_ptr<SDL_Renderer>& device) const;
    void Create() const;
    void Unload() const;
    void Upload() const;
    /// Counts its pixels in memory as they are now.
    void CountPixels() const;
    /// Makes the pixels that it let go again, on the spot.
    void Remake() const;
    int64_t DeviceBytes() const { return static_cast<int64_t>(_bitmap->width) * _bitmap->height * 4; }

    std::shared_ptr<Bitmap> _bitmap;
    mutable std::shared_ptr<BitmapJob> _job;
    /// A pending texture is taken to have translucent pixels.
    mutable bool _opaque;
    mutable std::weak_ptr<SDL_Renderer> _device;
    mutable SDL_Texture* _uploaded = nullptr;
    /// Bound to a device that paints from memory, with no copy on it yet.
    mutable bool _putOff = false;
    /// Bound to `_device`, whose frames may hold calls that paint it, whether or not its copy there could be made.
    mutable bool _bound = false;
    /// Tells this upload from any other, even one at the same address.
    mutable uint64_t _serial = 0;
    mutable bool _filtered = true;
    /// What `HeldBytes` counts of its pixels in memory.
    mutable int64_t _countedInMemory = 0;
    /// Makes the pixels that it let go; empty while they are in memory.
    mutable BitmapJob::Maker _remake;
};

using TextureRef = std::shared_ptr<const Texture>;

}  // namespace vialto
