#include "engine/render/raster_cache.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "base/immortal.hpp"
#include "base/memory_stats.hpp"
#include "base/workers.hpp"
#include "engine/render/bitmap_job.hpp"
#include "engine/render/svg.hpp"

namespace vialto {
namespace {

constexpr int64_t kFramesToSettle = 4;
/// Stretched further than this, a raster looks soft even in motion.
constexpr float kLeastSharpness = 0.7f;
/// What every graphics device can hold.
constexpr int kLongestSide = 4096;
/// A sprite's rasters beyond these limits are dropped, the longest unused first.
constexpr size_t kMostRasters = 32;
constexpr float kMostPixels = 8e6f;
/// How many rasters a frame of a moving picture has made aside for it, the largest that it makes so, and the largest
/// that it tints on the spot rather than having a worker tint it for a later frame.
constexpr int kMostAsideInFrame = 48;
constexpr int kMostPixelsOnTheSpot = 256 * 256;
/// A large picture that first shows fainter than this may show a frame later, as it is fading in.
constexpr uint32_t kLeastAlphaToWaitFor = 0x80;
/// A large raster's pixels stay in memory for this long after it is made, for the tints and turns that its first
/// frames settle on. Past that, a device that keeps a copy of its own draws it from that copy alone.
constexpr Seconds kPixelsKeptFor = 2s;

/// Only a turned copy at least this large is worth turning ahead of time.
constexpr int kLeastPixelsToTurn = kMostPixelsOnTheSpot;
/// A turn that changes faster from frame to frame isn't steady, and so not worth turning ahead of time.
constexpr float kMostSteadyStep = 2;
/// How far, in degrees, a turned bitmap may be from the wanted angle: at the edge of a large picture, about a pixel and
/// a half, and a frame or two behind a slow spin. No one sees that.
constexpr float kTurnTolerance = 0.5f;
/// A picture that grows or shrinks faster than this, as a logarithm of the ratio a frame, isn't steady.
constexpr float kMostSteadyGrowth = 0.25f;
/// How much a turned bitmap may be stretched to the wanted size, as a logarithm of the ratio.
constexpr float kMostStretch = 0.05f;
/// A turned bitmap this close to the next frame's angle and size, in degrees and pixels, needs no successor yet.
constexpr float kCloseTurn = kTurnTolerance / 4;
constexpr float kCloseSize = 0.5f;
/// A turn of at most this many degrees a frame takes each turned bitmap for two frames.
constexpr float kMostSharedStep = kTurnTolerance;
/// How many turns of one picture are followed at once, as when a dialog with a spinning glow opens over another that
/// shows the same glow at another size.
constexpr size_t kMostTurns = 3;
/// A turn is taken to go on in a copy that is at most this far, in degrees, from where it would be next.
constexpr float kMostTurnAside = 2 * kMostSteadyStep;

glm::ivec2 Clamped(glm::ivec2 size) {
    return glm::clamp(size, 1, kLongestSide);
}

/// Texels per screen pixel, along the worse axis.
float Sharpness(const Texture& texture, Vec2 size) {
    const Vec2 ratio = texture.Size() / size;
    return std::min(ratio.x, ratio.y);
}

/// From `to` to `from`, the short way round.
float Difference(float from, float to) {
    return std::remainder(from - to, 360.0f);
}

/// The caches that have been painted from, and so belong to the main thread.
std::unordered_set<RasterCache*>& Used() {
    static Immortal<std::unordered_set<RasterCache*>> used;
    return *used;
}

/// At least ten screens' worth of rasters are kept: a board, a panel over it and the glows and sizes of their
/// animations.
constexpr int64_t kScreensInBudget = 10;
constexpr int64_t kLeastBudget = 24 << 20;

/// The last frame that ended; a still picture's rasters count as drawn in the next.
int64_t latestFrame = 0;
/// The orders of all caches that are not yet taken up.
size_t ordersOnTheirWay = 0;
/// Given back since the heap was last trimmed: the allocator keeps the pages of small blocks until it is asked.
int64_t givenBack = 0;
constexpr int64_t kGivenBackToTrim = 2 << 20;

int64_t BytesOf(const Texture& texture) {
    return static_cast<int64_t>(texture.Size().x) * static_cast<int64_t>(texture.Size().y) * 4;
}

}  // namespace

int64_t RasterCache::_asideFrame = -1;
int RasterCache::_asideInFrame = 0;

int64_t RasterCache::Budget(int64_t screenPixels) {
    return std::max(kLeastBudget, kScreensInBudget * screenPixels * 4);
}

int64_t RasterCache::Bytes() const {
    int64_t bytes = 0;
    for (const Raster& raster : _rasters) bytes += BytesOf(raster.texture);
    for (const Turn& turn : _turns) {
        if (turn.ready) bytes += BytesOf(*turn.ready);
    }
    return bytes;
}

int64_t RasterCache::HeldBytes() {
    int64_t bytes = 0;
    for (const RasterCache* cache : Used()) bytes += cache->Bytes();
    return bytes;
}

void RasterCache::EndFrame(int64_t frame, int64_t screenPixels) {
    latestFrame = std::max(latestFrame, frame);
    const Seconds now = Clock::RealTime();
    struct Candidate {
        int64_t lastFrame;
        RasterCache* cache;
        uint64_t id;
        int64_t bytes;
    };
    std::vector<Candidate> candidates;
    int64_t held = 0;
    for (RasterCache* cache : Used()) {
        // A turn that no frame went on with has stopped, also where its picture is no longer drawn at all, as when
        // its panel has closed, and frees its bitmaps.
        std::erase_if(cache->_turns, [&](const Turn& turn) {
            const int64_t bytes = turn.ready ? BytesOf(*turn.ready) : 0;
            if (turn.lastFrame + 1 < frame) return givenBack += bytes, true;
            held += bytes;
            return false;
        });
        std::erase_if(cache->_rasters, [&](const Raster& raster) {
            // Pixels on their way belong to this frame.
            if (raster.texture.IsPending()) return false;
            const int64_t bytes = BytesOf(raster.texture);
            if (raster.lastFrame < frame && now - raster.lastSeen >= kUnseenFor) return givenBack += bytes, true;
            held += bytes;
            if (raster.lastFrame + 1 < frame) candidates.push_back({raster.lastFrame, cache, raster.id, bytes});
            return false;
        });
    }
    for (RasterCache* cache : Used()) cache->LetPixelsGo(now);
    const int64_t budget = Budget(screenPixels);
    if (held > budget) {
        std::ranges::sort(candidates, {}, &Candidate::lastFrame);
        for (const Candidate& candidate : candidates) {
            if (held <= budget) break;
            std::erase_if(candidate.cache->_rasters, [&](const Raster& raster) { return raster.id == candidate.id; });
            held -= candidate.bytes;
            givenBack += candidate.bytes;
        }
    }
    if (givenBack >= kGivenBackToTrim) {
        givenBack = 0;
        MemoryStats::TrimHeap();
    }
}

void RasterCache::Seen(Raster& raster) const {
    raster.lastFrame = std::max(raster.lastFrame, _frame.value_or(latestFrame + 1));
    raster.lastSeen = Clock::RealTime();
}

RasterCache::RasterCache(std::string svg, Vec2 designSize) : _svg(std::move(svg)), _designSize(designSize) {}

RasterCache::~RasterCache() {
    ordersOnTheirWay -= _orders.size();
    if (_rasterCount > 0) Used().erase(this);
}

bool RasterCache::HasOrdersOnTheirWay() {
    return ordersOnTheirWay > 0;
}

void RasterCache::DropAll() {
    for (RasterCache* cache : Used()) {
        ordersOnTheirWay -= cache->_orders.size();
        cache->_rasters.clear();
        cache->_orders.clear();
        cache->_turns.clear();
    }
}

RasterUse RasterCache::Get(const RasterRequest& request) {
    _frame = request.frame;
    if (!_orders.empty()) Collect(request.frame);
    // A turn that has stopped frees its bitmaps.
    if (request.frame) DropStoppedTurns(*request.frame);
    const glm::ivec2 pixels = Clamped(request.pixels);
    if (request.tint != kNoTint) {
        const auto tinted = std::ranges::find_if(_rasters, [&](const Raster& raster) {
            return raster.tint == request.tint && raster.look == request.look && raster.texture.Size() == Vec2(pixels);
        });
        if (tinted != _rasters.end()) return {&Use(tinted), true};
    }
    const bool tintSettled = request.tint != kNoTint && HasTintSettled(request);
    const Texture* plain = GetUntinted(request, pixels);
    if (!plain || !tintSettled) return {plain, false};
    // A raster that stands in at another size takes a tint that holds too: a growing picture is copied stretched
    // whatever its raster, and stretching a tinted copy costs several times a plain one.
    if (plain->Size() != Vec2(pixels)) {
        const auto tinted = std::ranges::find_if(_rasters, [&](const Raster& raster) {
            return raster.tint == request.tint && raster.look == request.look && raster.texture.Size() == plain->Size();
        });
        if (tinted != _rasters.end()) return {&Use(tinted), true};
    }
    // Tinting a large raster costs a frame of its own, so a worker does it while the copies are tinted as they are
    // made; and pixels on their way can't be tinted yet.
    if (plain->IsPending()) return {plain, false};
    if (request.frame && plain->Size().x * plain->Size().y > kMostPixelsOnTheSpot) {
        OrderTinted(*std::ranges::find_if(_rasters, [&](const Raster& raster) { return &raster.texture == plain; }),
                    request.tint);
        return {plain, false};
    }
    return {&Tinted(*plain, request.look, request.tint), true};
}

const Texture* RasterCache::GetUntinted(const RasterRequest& request, glm::ivec2 pixels) {
    const auto exact = std::ranges::find_if(_rasters, [&](const Raster& raster) {
        return raster.tint == kNoTint && raster.look == request.look && raster.texture.Size() == Vec2(pixels);
    });
    if (exact != _rasters.end()) return &Use(exact);
    const auto nearest = Nearest(pixels, request.look);
    if (HasSettled(request)) return Make(pixels, request.look, request, nearest);

    if (nearest != _rasters.end() && Sharpness(nearest->texture, pixels) >= kLeastSharpness) return &Use(nearest);
    const bool growing = request.exactSize.x + 1 < request.restSize.x || request.exactSize.y + 1 < request.restSize.y;
    return Make(growing ? Clamped(glm::max(pixels, glm::ivec2(glm::round(request.restSize)))) : pixels, request.look,
                request, nearest);
}

const Texture* RasterCache::Make(glm::ivec2 size, RasterLook look, const RasterRequest& request,
                                 Rasters::iterator standIn) {
    // A large solid picture with nothing to stand in for it would leave a hole, so it is made at once however long
    // that takes; a small one may come a frame late.
    const bool small = size.x * size.y <= kMostPixelsOnTheSpot;
    const bool hole = standIn == _rasters.end() && !small && request.tint >> 24 >= kLeastAlphaToWaitFor;
    if (!request.frame) return &Rasterise(size, look);
    // What the frame shows at once is made by workers side by side while it goes on, and it waits for them at its
    // end; up to a point for small rasters, past which they come a frame late.
    if (_asideFrame != *request.frame) {
        _asideFrame = *request.frame;
        _asideInFrame = 0;
    }
    if (hole || (small && _asideInFrame < kMostAsideInFrame)) {
        ++_asideInFrame;
        return &RasteriseAside(size, look);
    }
    if (!IsOrdered(size, look, kNoTint)) OrderRaster(size, look, std::nullopt);
    return standIn != _rasters.end() ? &Use(standIn) : nullptr;
}

bool RasterCache::IsOrdered(glm::ivec2 size, RasterLook look, uint32_t tint) const {
    return std::ranges::any_of(
        _orders, [&](const Order& order) { return order.size == size && order.look == look && order.tint == tint; });
}

BitmapJob::Maker RasterCache::Maker(glm::ivec2 size, RasterLook look, uint32_t tint) const {
    const Vec2 scale = Vec2(size) / _designSize;
    return [svg = _svg, designSize = _designSize, size, look, tint,
            scale = look.cropped ? Vec2(std::max(scale.x, scale.y)) : scale] {
        Bitmap bitmap = RasteriseSvg(svg, designSize, size, scale);
        if (look.grey) bitmap.Desaturate();
        if (tint != kNoTint) bitmap.Tint(tint);
        return bitmap;
    };
}

void RasterCache::LetPixelsGo(Seconds now) {
    for (Raster& raster : _rasters) {
        const Vec2 size = raster.texture.Size();
        // A small raster may be tinted on the spot, in the frame that needs it.
        if (size.x * size.y <= kMostPixelsOnTheSpot || now - raster.made < kPixelsKeptFor ||
            !raster.texture.CanLetPixelsGo() || std::ranges::find(_turns, raster.id, &Turn::raster) != _turns.end() ||
            std::ranges::any_of(_orders, [&](const Order& order) { return order.restores == raster.id; })) {
            continue;
        }
        raster.texture.LetPixelsGo(Maker(glm::ivec2(size), raster.look, raster.tint));
    }
}

bool RasterCache::LacksPixels(const Raster& raster) {
    if (raster.texture.HasPixels()) return false;
    if (std::ranges::any_of(_orders, [&](const Order& order) { return order.restores == raster.id; })) return true;
    auto delivery = std::make_shared<Delivery>();
    const glm::ivec2 size(raster.texture.Size());
    _orders.push_back(
        {.size = size, .look = raster.look, .delivery = delivery, .tint = raster.tint, .restores = raster.id});
    ++ordersOnTheirWay;
    Workers::Run([delivery, make = Maker(size, raster.look, raster.tint)] {
        delivery->bitmap = make();
        delivery->done.store(true, std::memory_order_release);
    });
    return true;
}

void RasterCache::OrderTinted(const Raster& plain, uint32_t tint) {
    const glm::ivec2 size(plain.texture.Size());
    // The painter tints its copies meanwhile.
    if (IsOrdered(size, plain.look, tint) || LacksPixels(plain)) return;
    auto delivery = std::make_shared<Delivery>();
    _orders.push_back({.size = size, .look = plain.look, .delivery = delivery, .tint = tint});
    ++ordersOnTheirWay;
    Workers::Run([delivery, pixels = plain.texture.SharedPixels(), tint] {
        delivery->bitmap = *pixels;
        delivery->bitmap.Tint(tint);
        delivery->done.store(true, std::memory_order_release);
    });
}

void RasterCache::OrderRaster(glm::ivec2 size, RasterLook look, std::optional<TurnAhead> turn) {
    auto delivery = std::make_shared<Delivery>();
    _orders.push_back({size, look, delivery, turn});
    ++ordersOnTheirWay;
    Workers::Run([delivery, make = Maker(size, look, kNoTint), turn] {
        delivery->bitmap = make();
        if (turn) delivery->turned = delivery->bitmap.Turned(turn->size, turn->clockwise, turn->mirrored);
        delivery->done.store(true, std::memory_order_release);
    });
}

void RasterCache::Collect(std::optional<int64_t> frame) {
    std::erase_if(_orders, [&](Order& order) {
        if (!order.delivery->done.load(std::memory_order_acquire)) return false;
        --ordersOnTheirWay;
        if (order.restores) {
            const auto raster = std::ranges::find(_rasters, *order.restores, &Raster::id);
            if (raster != _rasters.end()) raster->texture.TakePixelsBack(std::move(order.delivery->bitmap));
            return true;
        }
        if (order.tint != kNoTint) return Keep(order.look, order.tint, std::move(order.delivery->bitmap)), true;
        ++_rasterCount;
        Keep(order.look, kNoTint, std::move(order.delivery->bitmap));
        if (order.turn && frame) {
            // As though the turn had been seen in the frame before this one.
            Turn& turn = StartTurn(_rasters.front(), *order.turn, *frame - 1);
            turn.ready = std::make_unique<Texture>(std::move(order.delivery->turned));
            turn.readyShows = {order.turn->clockwise, order.turn->size, order.look, kNoTint};
        }
        return true;
    });
}

RasterCache::Prepared RasterCache::Prepare(const RasterRequest& request, const std::optional<TurnAhead>& turn,
                                           bool underCover) {
    if (!request.frame) return {};
    _frame = request.frame;
    if (!_orders.empty()) Collect(request.frame);
    DropStoppedTurns(*request.frame);
    const glm::ivec2 pixels = Clamped(request.pixels);
    const bool growing = request.exactSize.x + 1 < request.restSize.x || request.exactSize.y + 1 < request.restSize.y;
    const glm::ivec2 size = growing ? Clamped(glm::max(pixels, glm::ivec2(glm::round(request.restSize)))) : pixels;
    const bool turns = turn && turn->size.x * turn->size.y >= kLeastPixelsToTurn;
    const auto kept = std::ranges::find_if(_rasters, [&](const Raster& raster) {
        return raster.tint == kNoTint && raster.look == request.look && raster.texture.Size() == Vec2(size);
    });
    if (kept != _rasters.end()) {
        Seen(*kept);
        if (!turns) return {&kept->texture, nullptr};
        const auto followed = std::ranges::find(_turns, kept->id, &Turn::raster);
        if (followed != _turns.end()) {
            followed->lastFrame = *request.frame;
            return {&kept->texture, followed->ready.get()};
        }
        KeepTurning(StartTurn(*kept, *turn, *request.frame), *kept);
        return {&kept->texture, nullptr};
    }
    if (underCover) {
        // An animation that goes on under it would otherwise have a raster made at every size that it passes.
        const auto nearest = Nearest(Vec2(size), request.look);
        if (nearest != _rasters.end()) {
            const float sharpness = Sharpness(nearest->texture, Vec2(size));
            if (sharpness >= kLeastSharpness && sharpness <= 1 / kLeastSharpness) {
                Seen(*nearest);
                return {&nearest->texture, nullptr};
            }
        }
    }
    if (!IsOrdered(size, request.look, kNoTint)) OrderRaster(size, request.look, turns ? turn : std::nullopt);
    return {};
}

RasterCache::Turn& RasterCache::StartTurn(const Raster& raster, const TurnAhead& turn, int64_t frame) {
    // Past the most, the turn seen longest ago gives way.
    if (_turns.size() >= kMostTurns) _turns.erase(std::ranges::min_element(_turns, {}, &Turn::lastFrame));
    return _turns.emplace_back(Turn{.raster = raster.id,
                                    .mirrored = turn.mirrored,
                                    .clockwise = turn.clockwise,
                                    .size = turn.size,
                                    .firstFrame = frame - kFramesToSettle,
                                    .lastFrame = frame});
}

void RasterCache::DropStoppedTurns(int64_t frame) {
    // A turn that has stopped frees its bitmaps.
    std::erase_if(_turns, [frame](const Turn& turn) { return turn.lastFrame + 1 < frame; });
}

RasterCache::Turn* RasterCache::FollowedTurn(const TurnRequest& request, uint64_t raster) {
    // A second copy in the same frame that wants about the same goes with the first.
    for (Turn& turn : _turns) {
        if (turn.lastFrame == request.frame && turn.mirrored == request.mirrored &&
            std::abs(Difference(request.clockwise, turn.clockwise)) <= kTurnTolerance &&
            std::abs(std::log(request.size.x / turn.size.x)) <= kMostStretch) {
            return &turn;
        }
    }
    // Otherwise the turn that this frame's copy most probably continues: the one nearest to where it would be now.
    Turn* nearest = nullptr;
    float nearestAside = 0;
    for (Turn& turn : _turns) {
        if (turn.lastFrame + 1 != request.frame || turn.mirrored != request.mirrored) continue;
        const float aside = std::abs(Difference(request.clockwise, turn.clockwise + turn.step));
        const float growth = std::abs(std::log(request.size.x / (turn.size.x * turn.growth)));
        if (aside > kMostTurnAside || growth > kMostSteadyGrowth) continue;
        const float distance = aside / kMostTurnAside + growth / kMostSteadyGrowth;
        if (!nearest || distance < nearestAside) {
            nearest = &turn;
            nearestAside = distance;
        }
    }
    if (nearest) return nearest;
    // A turn of the same raster that has changed too much to be steady goes on unsteady, rather than anew.
    const auto same = std::ranges::find_if(_turns, [&](const Turn& turn) {
        return turn.lastFrame + 1 == request.frame && turn.mirrored == request.mirrored && turn.raster == raster;
    });
    return same != _turns.end() ? &*same : nullptr;
}

std::optional<TurnedUse> RasterCache::GetTurned(const TurnRequest& request) {
    const auto raster =
        std::ranges::find_if(_rasters, [&](const Raster& kept) { return &kept.texture == request.upright; });
    if (raster == _rasters.end() || request.size.x * request.size.y < kLeastPixelsToTurn) return std::nullopt;
    // The upright raster is a turned bitmap too, at no angle, and may stand in while none closer is ready.
    const auto uprightOrNone = [&]() -> std::optional<TurnedUse> {
        if (request.mirrored || std::abs(Difference(request.clockwise, 0)) > kTurnTolerance) return std::nullopt;
        return TurnedUse{request.upright, raster->tint != kNoTint, request.size};
    };
    // Pixels on their way can't be turned yet: the turn is followed from the next frame.
    if (raster->texture.IsPending()) return uprightOrNone();
    DropStoppedTurns(request.frame);
    Turn* const followed = FollowedTurn(request, raster->id);
    if (!followed) {
        // The device turns this frame; a worker turns the next one's at once, which a spin needs from its start.
        Turn& started = StartTurn(*raster, {request.size, request.clockwise, request.mirrored}, request.frame);
        started.tint = request.tint;
        KeepTurning(started, *raster);
        return uprightOrNone();
    }
    Turn& turn = *followed;
    if (turn.lastFrame != request.frame) {
        turn.step = Difference(request.clockwise, turn.clockwise);
        turn.growth = request.size.x / turn.size.x;
        if (std::abs(turn.step) > kMostSteadyStep || std::abs(std::log(turn.growth)) > kMostSteadyGrowth) {
            turn.firstFrame = request.frame;
        }
        turn.clockwise = request.clockwise;
        turn.size = request.size;
        turn.lastFrame = request.frame;
        turn.tintHeld = std::exchange(turn.tint, request.tint) == request.tint;
        if (turn.raster != raster->id) {
            turn.raster = raster->id;
            turn.upright.reset();
        }
        TakeTurned(turn);
        if (request.frame - turn.firstFrame >= kFramesToSettle) KeepTurning(turn, *raster);
    }

    if (!turn.ready) return uprightOrNone();
    const TurnedLook& shows = turn.readyShows;
    const Vec2 stretch = request.size / shows.size;
    // A picture that fades out after its tint was baked in fades the baked bitmap further.
    const uint32_t bakedAlpha = shows.tint >> 24;
    const uint32_t alpha = request.tint >> 24;
    const bool fades =
        shows.tint != kNoTint && ((shows.tint ^ request.tint) & 0xFFFFFF) == 0 && alpha <= bakedAlpha && bakedAlpha > 0;
    const bool alike = shows.look == request.look && (shows.tint == kNoTint || shows.tint == request.tint || fades);
    const bool close = std::abs(Difference(shows.clockwise, request.clockwise)) <= kTurnTolerance &&
                       std::abs(stretch.x - stretch.y) <= kMostStretch && std::abs(std::log(stretch.x)) <= kMostStretch;
    if (!alike || !close) return uprightOrNone();
    return TurnedUse{turn.ready.get(), shows.tint != kNoTint, turn.ready->Size() * stretch,
                     fades ? static_cast<float>(alpha) / static_cast<float>(bakedAlpha) : 1};
}

void RasterCache::TakeTurned(Turn& turn) {
    if (turn.pending && turn.pending->done.load(std::memory_order_acquire)) {
        turn.ready = std::make_unique<Texture>(std::move(turn.pending->bitmap));
        turn.readyShows = turn.pending->shows;
        turn.pending.reset();
    }
}

void RasterCache::KeepTurning(Turn& turn, const Raster& raster) {
    // The next frame will probably have turned and grown as much again, and kept a tint that has held: copying a
    // large picture tinted costs several times a plain copy, so the tint is baked in as it is turned.
    const bool bakes = raster.tint == kNoTint && turn.tintHeld && turn.tint != kNoTint;
    TurnedLook next{turn.clockwise + turn.step, turn.size * turn.growth, raster.look, bakes ? turn.tint : raster.tint};
    // A slow spin takes each bitmap for two frames, turned halfway between them: half the turning, for pictures never
    // more than half a frame's turn off.
    const bool slow = std::abs(turn.step) <= kMostSharedStep;
    const float offBy = slow ? std::abs(turn.step) / 2 + kCloseTurn : kCloseTurn;
    const TurnedLook& shows = turn.readyShows;
    const bool closeEnough = turn.ready && shows.look == next.look && shows.tint == next.tint &&
                             std::abs(Difference(shows.clockwise, next.clockwise)) < offBy &&
                             glm::all(glm::lessThan(glm::abs(shows.size - next.size), Vec2(kCloseSize)));
    // The device turns its copies meanwhile.
    if (turn.pending || closeEnough || (!turn.upright && LacksPixels(raster))) return;
    if (slow) next.clockwise += turn.step / 2;
    if (!turn.upright) turn.upright = raster.texture.SharedPixels();
    auto delivery = std::make_shared<TurnedDelivery>();
    delivery->shows = next;
    turn.pending = delivery;
    Workers::Run([delivery, upright = turn.upright, mirrored = turn.mirrored, bakes] {
        delivery->bitmap = upright->Turned(delivery->shows.size, delivery->shows.clockwise, mirrored);
        if (bakes) delivery->bitmap.Tint(delivery->shows.tint);
        delivery->done.store(true, std::memory_order_release);
    });
}

template <typename T>
bool RasterCache::Sightings<T>::HaveHeld(const T& value, int64_t frame) {
    std::erase_if(_seen, [frame](const Seen& seen) { return seen.lastFrame + 1 < frame; });
    const auto seen = std::ranges::find(_seen, value, &Seen::value);
    if (seen == _seen.end()) {
        _seen.push_back({value, frame, frame});
        return false;
    }
    seen->lastFrame = frame;
    return frame - seen->firstFrame >= kFramesToSettle;
}

bool RasterCache::HasSettled(const RasterRequest& request) {
    if (request.fleeting) return false;
    return !request.frame || _sizes.HaveHeld(request.exactSize, *request.frame);
}

bool RasterCache::HasTintSettled(const RasterRequest& request) {
    if (request.fleeting) return false;
    return !request.frame || _tints.HaveHeld(request.tint, *request.frame);
}

RasterCache::Rasters::iterator RasterCache::Nearest(Vec2 size, RasterLook look) {
    auto best = _rasters.end();
    float bestDistance = 0;
    for (auto raster = _rasters.begin(); raster != _rasters.end(); ++raster) {
        if (raster->look != look || raster->tint != kNoTint) continue;
        const float sharpness = Sharpness(raster->texture, size);
        // Any raster that is sharp enough beats one that is not.
        const float distance = sharpness >= kLeastSharpness ? std::max(sharpness, 1 / sharpness) : kLongestSide;
        if (best == _rasters.end() || distance < bestDistance) {
            best = raster;
            bestDistance = distance;
        }
    }
    return best;
}

const Texture& RasterCache::Use(Rasters::iterator raster) {
    _rasters.splice(_rasters.begin(), _rasters, raster);
    Seen(*raster);
    return raster->texture;
}

const Texture& RasterCache::Rasterise(glm::ivec2 size, RasterLook look) {
    const Vec2 scale = Vec2(size) / _designSize;
    Bitmap bitmap = RasteriseSvg(_svg, _designSize, size, look.cropped ? Vec2(std::max(scale.x, scale.y)) : scale);
    if (look.grey) bitmap.Desaturate();
    ++_rasterCount;
    return Keep(look, kNoTint, std::move(bitmap));
}

const Texture& RasterCache::RasteriseAside(glm::ivec2 size, RasterLook look) {
    auto job = BitmapJob::Start(Maker(size, look, kNoTint));
    ++_rasterCount;
    return Keep(look, kNoTint, size, std::move(job));
}

const Texture& RasterCache::Tinted(const Texture& plain, RasterLook look, uint32_t tint) {
    Bitmap bitmap = plain.Pixels();
    bitmap.Tint(tint);
    return Keep(look, tint, std::move(bitmap));
}

template <class... Pixels>
const Texture& RasterCache::Keep(RasterLook look, uint32_t tint, Pixels&&... made) {
    Used().insert(this);
    _rasters.emplace_front(std::forward<Pixels>(made)..., look, tint, ++_lastId);
    Seen(_rasters.front());
    _rasters.front().made = Clock::RealTime();

    size_t count = 0;
    float pixels = 0;
    std::erase_if(_rasters, [&](const Raster& raster) {
        pixels += raster.texture.Size().x * raster.texture.Size().y;
        ++count;
        return count > 1 && (count > kMostRasters || pixels > kMostPixels);
    });
    return _rasters.front().texture;
}

}  // namespace vialto
