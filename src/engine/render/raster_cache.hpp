#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.hpp"
#include "base/geometry.hpp"
#include "engine/render/texture.hpp"

namespace vialto {

struct RasterLook {
    bool grey = false;
    /// Keeps the picture's proportions and cuts off what overflows.
    bool cropped = false;

    bool operator==(const RasterLook&) const = default;
};

constexpr uint32_t kNoTint = 0xFFFFFFFF;

/// One use of a sprite in one frame. Sizes are screen pixels.
struct RasterRequest {
    /// Stays the same from frame to frame unless an animation is scaling the sprite.
    Vec2 exactSize;
    /// The whole pixels that it covers.
    glm::ivec2 pixels;
    /// The size that an animation will probably end at.
    Vec2 restSize;
    RasterLook look;
    /// The tint as 0xAARRGGBB, straight alpha. One that holds still is baked into a raster of its own.
    uint32_t tint = kNoTint;
    bool fleeting = false;
    /// None in a still picture.
    std::optional<int64_t> frame;
};

/// A raster, and whether the request's tint is in its pixels already; if not, the painter tints it as it copies.
struct RasterUse {
    /// Null while the first raster is being made.
    const Texture* texture;
    bool tinted;
};

/// One turned copy of a raster in one frame. Angles are degrees clockwise on the screen.
struct TurnRequest {
    /// A raster that `Get` gave in this frame.
    const Texture* upright;
    /// Of the upright picture on the screen, in pixels.
    Vec2 size;
    float clockwise;
    bool mirrored;
    /// As in the request that gave `upright`.
    RasterLook look;
    uint32_t tint;
    int64_t frame;
};

/// How a picture that isn't shown yet will be turned when it is. Angles are degrees clockwise on the screen.
struct TurnAhead {
    /// Of the upright picture on the screen, in pixels.
    Vec2 size;
    float clockwise;
    bool mirrored;
};

/// A bitmap turned ahead of time, to be copied upright at `size` and centred where the turned copy would be.
struct TurnedUse {
    const Texture* texture;
    bool tinted;
    /// In pixels: a little off the bitmap's own where the picture has grown or shrunk since it was made.
    Vec2 size;
    /// For a tinted bitmap: how much fainter than its tint the picture now is, as it fades out.
    float fade = 1;
};

/// The rasters of one sprite. A size gets its own once it has held still; until then the nearest is stretched. So
/// does a tint: a copy tinted as it is drawn is far slower than a plain one, so a tint that holds gets a raster with
/// the tint in its pixels.
///
/// In a moving picture a frame rasterises nothing on the spot. What it must show at once, small rasters up to a number
/// a frame and large solid ones with nothing to stand in for them, workers make side by side while the frame goes on,
/// and the frame waits for them at its end. Any other raster a worker makes for a later frame, and until it is ready
/// the nearest raster stands in, or nothing. The driver waits for the workers at each frame, so there it is ready for
/// the next.
///
/// A graphics device turns the whole of a picture at every turned copy, which for a large one costs a good part of a
/// frame. So once a large raster has turned steadily for a few frames, a worker turns it ahead of time, and the newest
/// turned bitmap that is close enough to the wanted angle and size is copied upright instead. A few turns are followed
/// at a time, each continued by the copy nearest to where it would be next, with at most two turned bitmaps each; they
/// are freed when no copy has continued their turn for a frame, or with the cache.
///
/// All caches together keep at most `Budget` bytes of rasters and turned bitmaps: at the end of each frame a raster
/// that no frame has drawn or prepared for `kUnseenFor` of real time is given back, as a closed panel's are, and while
/// the rest hold more than the budget, the least recently drawn goes first, never one of the last two frames'.
///
/// On a device that keeps a copy of each raster, as a graphics card does, a large raster that neither a tint nor a turn
/// has asked for in its first seconds is drawn from that copy alone, and its pixels in memory are let go; a tint or a
/// turn that comes later has a worker make them again first, while the device tints or turns its copies. Internal to
/// engine/render.
class RasterCache {
public:
    /// A raster undrawn for this long is given back: a closed panel's, or a size that an animation has left. Ten
    /// seconds, so that the board hidden under a shop or an ad that the player soon leaves keeps its own. Real time, as
    /// `Clock::RealTime` tells it, however few frames a busy machine draws meanwhile.
    static constexpr Seconds kUnseenFor = 10s;
    /// As many frames at sixty a second, as a driver whose clock moves a sixtieth of a second a frame draws them.
    static constexpr int64_t kFramesUnseen = 600;

    RasterCache(std::string svg, Vec2 designSize);
    ~RasterCache();

    /// Empties every cache.
    static void DropAll();

    /// The bytes that all caches may keep: ten screens' worth of pixels at `screenPixels`, and never less than 24 MB.
    static int64_t Budget(int64_t screenPixels);
    /// After each frame drawn, `frame`: gives back what has gone undrawn for `kUnseenFor`, and what passes the budget
    /// for a screen of `screenPixels`.
    static void EndFrame(int64_t frame, int64_t screenPixels);
    /// The bytes of every raster and turned bitmap that all caches keep now.
    static int64_t HeldBytes();
    /// Whether rasters that were ordered for a later frame, such as those of a screen under a cover, are still on
    /// their way or not yet taken up.
    static bool HasOrdersOnTheirWay();

    /// Valid until the next call.
    RasterUse Get(const RasterRequest& request);

    /// The rasters that a prepared picture has already, for the graphics device to take up before the picture shows.
    struct Prepared {
        const Texture* upright = nullptr;
        const Texture* turned = nullptr;
    };
    /// For a picture that is all but invisible, as a screen is in the frame before it shows: has a worker make the
    /// raster that `request` would want, and turn it as `turn` says if that is large enough to be worth it, so that the
    /// frame that shows it only copies. A still picture needs none of this. `underCover`, the picture lies under a
    /// cover of the whole screen, perhaps for long, and a raster that would stand in well is kept rather than another
    /// made.
    Prepared Prepare(const RasterRequest& request, const std::optional<TurnAhead>& turn, bool underCover = false);

    /// A bitmap that looks like `request.upright` turned, or none where the graphics device must turn it itself.
    /// Valid until the next call.
    std::optional<TurnedUse> GetTurned(const TurnRequest& request);

    int RasterCount() const { return _rasterCount; }

private:
    struct Raster {
        Raster(Bitmap bitmap, RasterLook itsLook, uint32_t itsTint, uint64_t itsId)
            : texture(std::move(bitmap)), look(itsLook), tint(itsTint), id(itsId) {}
        Raster(glm::ivec2 size, std::shared_ptr<BitmapJob> job, RasterLook itsLook, uint32_t itsTint, uint64_t itsId)
            : texture(size, std::move(job)), look(itsLook), tint(itsTint), id(itsId) {}

        Texture texture;
        RasterLook look;
        uint32_t tint;
        /// Tells a raster from one made later at the same address.
        uint64_t id;
        /// The frame that last drew or prepared it; none for a still picture's.
        int64_t lastFrame = 0;
        /// When that was, in real time.
        Seconds lastSeen{};
        /// When it was made, in real time.
        Seconds made{};
    };
    /// Values asked for frame after frame, such as sizes or tints, and since when.
    template <typename T>
    class Sightings {
    public:
        /// Whether `value` has been asked for in every frame since enough frames before `frame`.
        bool HaveHeld(const T& value, int64_t frame);

    private:
        struct Seen {
            T value;
            int64_t firstFrame;
            int64_t lastFrame;
        };
        std::vector<Seen> _seen;
    };
    /// A raster that a worker makes. `done` tells the main thread when `bitmap` may be taken.
    struct Delivery {
        std::atomic<bool> done{false};
        Bitmap bitmap;
        /// The bitmap turned, if the order asked for that too.
        Bitmap turned;
    };
    struct Order {
        glm::ivec2 size;
        RasterLook look;
        std::shared_ptr<Delivery> delivery;
        std::optional<TurnAhead> turn;
        /// That of a raster tinted from a plain one, which takes no turn.
        uint32_t tint = kNoTint;
        /// The raster whose pixels, let go, it makes again, if it is such an order.
        std::optional<uint64_t> restores;
    };
    /// What a turned bitmap shows.
    struct TurnedLook {
        float clockwise = 0;
        Vec2 size{};
        RasterLook look;
        uint32_t tint = kNoTint;
    };
    struct TurnedDelivery {
        std::atomic<bool> done{false};
        Bitmap bitmap;
        TurnedLook shows;
    };
    /// The turn that is followed: of which raster, and how it went in the last frame.
    struct Turn {
        uint64_t raster;
        bool mirrored;
        float clockwise;
        Vec2 size;
        /// How far it turned, and by how much it grew, since the frame before.
        float step = 0;
        float growth = 1;
        /// The tint of the last frame, and whether the frame before had it too.
        uint32_t tint = kNoTint;
        bool tintHeld = false;
        int64_t firstFrame;
        int64_t lastFrame;
        /// What the workers turn; taken once for each raster.
        std::shared_ptr<const Bitmap> upright;
        std::unique_ptr<Texture> ready;
        TurnedLook readyShows;
        std::shared_ptr<TurnedDelivery> pending;
    };
    using Rasters = std::list<Raster>;

    const Texture* GetUntinted(const RasterRequest& request, glm::ivec2 pixels);
    /// Rasterises on the spot if the frame can afford it, or else orders the raster and returns `standIn`.
    const Texture* Make(glm::ivec2 size, RasterLook look, const RasterRequest& request, Rasters::iterator standIn);
    /// Has a worker make the raster, and turn it if `turn` is given.
    void OrderRaster(glm::ivec2 size, RasterLook look, std::optional<TurnAhead> turn);
    /// Has a worker tint a copy of `plain`, unless that is on its way already.
    void OrderTinted(const Raster& plain, uint32_t tint);
    /// Makes the pixels of a raster of `size` and `look` with `tint` in them, on any thread.
    BitmapJob::Maker Maker(glm::ivec2 size, RasterLook look, uint32_t tint) const;
    /// On a device that keeps copies of its own, lets the pixels of the rasters go that only a tint or a turn would
    /// read, where neither has come since they were made; `now` is the real time.
    void LetPixelsGo(Seconds now);
    /// Has a worker make the pixels again that `raster` let go, for a tint or a turn, unless that is on its way. True
    /// while they are not there.
    bool LacksPixels(const Raster& raster);
    bool IsOrdered(glm::ivec2 size, RasterLook look, uint32_t tint) const;
    /// Takes up what workers have finished. `frame` is the present one, if known.
    void Collect(std::optional<int64_t> frame);
    /// Follows a turn of `raster`, as seen in `frame`, with nothing turned yet. It is taken to be steady until it shows
    /// otherwise.
    Turn& StartTurn(const Raster& raster, const TurnAhead& turn, int64_t frame);
    void DropStoppedTurns(int64_t frame);
    /// The turn that `request`, a copy of the raster `raster`, goes on with, if any.
    Turn* FollowedTurn(const TurnRequest& request, uint64_t raster);
    /// Takes up the turned bitmap that a worker has finished.
    void TakeTurned(Turn& turn);
    /// Orders the turned bitmap that the next frame will probably want, unless one close enough is there or on its way.
    void KeepTurning(Turn& turn, const Raster& raster);
    bool HasSettled(const RasterRequest& request);
    bool HasTintSettled(const RasterRequest& request);
    Rasters::iterator Nearest(Vec2 size, RasterLook look);
    const Texture& Use(Rasters::iterator raster);
    /// Marks it drawn or prepared in the present frame.
    void Seen(Raster& raster) const;
    int64_t Bytes() const;
    const Texture& Rasterise(glm::ivec2 size, RasterLook look);
    /// A raster that a worker makes for the frame to wait for at its end.
    const Texture& RasteriseAside(glm::ivec2 size, RasterLook look);
    const Texture& Tinted(const Texture& plain, RasterLook look, uint32_t tint);
    /// Keeps a new raster made of `made`: a bitmap, or a size and the job that makes it.
    template <class... Pixels>
    const Texture& Keep(RasterLook look, uint32_t tint, Pixels&&... made);

    std::string _svg;
    Vec2 _designSize;
    /// The most recently used first.
    Rasters _rasters;
    Sightings<Vec2> _sizes;
    Sightings<uint32_t> _tints;
    std::vector<Order> _orders;
    /// The turns that are followed, each with its own turned bitmaps.
    std::vector<Turn> _turns;
    uint64_t _lastId = 0;
    int _rasterCount = 0;
    /// The frame of the request being answered, if it has one.
    std::optional<int64_t> _frame;
    /// Of all caches: the frame that last had rasters made aside, and how many.
    static int64_t _asideFrame;
    static int _asideInFrame;
};

}  // namespace vialto
