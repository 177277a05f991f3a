#include "engine/render/composer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/bitmap.hpp"
#include "engine/render/software_paint.hpp"
#include "engine/render/texture.hpp"

namespace vialto {
namespace {

/// How many frames the same first calls must repeat before they are composed.
constexpr int kFramesToHold = 3;
/// The least that is worth composing, in screens' worth of blended pixels.
constexpr int64_t kWorthScreens = 1;

/// A frame held whole repaints at most this share of the screen; past it, it is made in full.
constexpr int64_t kMostRepairedShare = 2;

/// The composer whose calls are waiting, if any. Main thread.
Composer* waitingComposer = nullptr;

/// The pixels that a call may change, as far as its clip lets it; empty where none.
SDL_Rect Bounds(const PaintOp& op, glm::ivec2 screen) {
    SDL_Rect bounds{0, 0, screen.x, screen.y};
    switch (op.kind) {
        case PaintOp::Kind::Clear:
            return bounds;
        case PaintOp::Kind::Fill:
        case PaintOp::Kind::Copy:
            bounds = op.target;
            break;
        case PaintOp::Kind::Turn: {
            // The square around the turned rectangle, and a pixel for filtering.
            const SDL_FRect& target = op.turnedTarget;
            const double turned = op.angle * M_PI / 180;
            const double width = std::abs(std::cos(turned)) * target.w + std::abs(std::sin(turned)) * target.h;
            const double height = std::abs(std::sin(turned)) * target.w + std::abs(std::cos(turned)) * target.h;
            const double x = target.x + target.w / 2.0 - width / 2;
            const double y = target.y + target.h / 2.0 - height / 2;
            bounds = {static_cast<int>(std::floor(x)) - 1, static_cast<int>(std::floor(y)) - 1,
                      static_cast<int>(std::ceil(width)) + 3, static_cast<int>(std::ceil(height)) + 3};
            break;
        }
        case PaintOp::Kind::Triangles: {
            if (op.vertices.empty()) return {};
            float left = op.vertices[0].position.x, right = left;
            float top = op.vertices[0].position.y, bottom = top;
            for (const SDL_Vertex& vertex : op.vertices) {
                left = std::min(left, vertex.position.x);
                right = std::max(right, vertex.position.x);
                top = std::min(top, vertex.position.y);
                bottom = std::max(bottom, vertex.position.y);
            }
            bounds = {static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                      static_cast<int>(std::ceil(right - left)) + 3, static_cast<int>(std::ceil(bottom - top)) + 3};
            break;
        }
    }
    SDL_Rect clipped{};
    const SDL_Rect screenRect{0, 0, screen.x, screen.y};
    if (!SDL_IntersectRect(&bounds, op.clip ? &*op.clip : &screenRect, &clipped)) return {};
    SDL_Rect shown{};
    return SDL_IntersectRect(&clipped, &screenRect, &shown) ? shown : SDL_Rect{};
}

/// What changed from `before` to `now`, which must be alike one for one; none where they are not.
std::optional<SDL_Rect> Damage(const std::vector<PaintOp>& now, const std::vector<PaintOp>& before, glm::ivec2 screen) {
    if (now.size() != before.size()) return std::nullopt;
    SDL_Rect damage{};
    for (size_t index = 0; index < now.size(); ++index) {
        if (now[index].SameAs(before[index])) continue;
        for (const SDL_Rect& changed : {Bounds(now[index], screen), Bounds(before[index], screen)}) {
            if (changed.w <= 0 || changed.h <= 0) continue;
            if (damage.w <= 0) {
                damage = changed;
            } else {
                SDL_UnionRect(&damage, &changed, &damage);
            }
        }
    }
    return damage;
}

bool IsSmall(const std::optional<SDL_Rect>& damage, glm::ivec2 screen) {
    return damage && static_cast<int64_t>(std::max(damage->w, 0)) * std::max(damage->h, 0) * kMostRepairedShare <=
                         static_cast<int64_t>(screen.x) * screen.y;
}

bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

bool PaintOp::SameAs(const PaintOp& other) const {
    const bool sameClip = clip.has_value() == other.clip.has_value() && (!clip || Same(*clip, *other.clip));
    // A texture's copy on the device may be made between two frames: the texture and its upload tell the pixels.
    const bool samePicture = owner || other.owner ? owner == other.owner : texture == other.texture;
    return kind == other.kind && samePicture && pixels == other.pixels && blend == other.blend &&
           Same(color, other.color) && Same(source, other.source) && Same(target, other.target) &&
           Same(turnedTarget, other.turnedTarget) && angle == other.angle && flip == other.flip && sameClip &&
           indices == other.indices &&
           std::ranges::equal(vertices, other.vertices, [](auto& a, auto& b) { return Same(a, b); });
}

void Execute(SDL_Renderer& device, const PaintOp& op) {
    if (SoftwarePaint::TryPaint(device, op)) return;
    // A texture's copy on a software device is made only for the calls that the device makes itself.
    SDL_Texture* texture = op.texture ? op.texture : op.owner ? op.owner->Made() : nullptr;
    // Triangles of a texture that can't be made are still drawn in their colours.
    if (op.owner && !texture && op.kind != PaintOp::Kind::Triangles) return;
    SDL_RenderSetClipRect(&device, op.clip ? &*op.clip : nullptr);
    if (texture) {
        SDL_SetTextureColorMod(texture, op.color.r, op.color.g, op.color.b);
        SDL_SetTextureAlphaMod(texture, op.color.a);
        SDL_SetTextureBlendMode(texture, op.blend);
    }
    switch (op.kind) {
        case PaintOp::Kind::Clear:
            SDL_SetRenderDrawColor(&device, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderClear(&device);
            break;
        case PaintOp::Kind::Fill:
            SDL_SetRenderDrawColor(&device, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_SetRenderDrawBlendMode(&device, op.blend);
            SDL_RenderFillRect(&device, &op.target);
            SDL_SetRenderDrawBlendMode(&device, SDL_BLENDMODE_BLEND);
            break;
        case PaintOp::Kind::Copy:
            SDL_RenderCopy(&device, texture, &op.source, &op.target);
            break;
        case PaintOp::Kind::Turn:
            SDL_RenderCopyExF(&device, texture, &op.source, &op.turnedTarget, op.angle, nullptr, op.flip);
            break;
        case PaintOp::Kind::Triangles:
            SDL_RenderGeometry(&device, texture, op.vertices.data(), static_cast<int>(op.vertices.size()),
                               op.indices.data(), static_cast<int>(op.indices.size()));
            break;
    }
}

Composer::Composer(std::shared_ptr<SDL_Renderer> device) : _device(std::move(device)) {}

Composer::~Composer() {
    if (waitingComposer == this) waitingComposer = nullptr;
    if (_held) SDL_DestroyTexture(_held);
}

void Composer::Begin(glm::ivec2 size) {
    _copies = 0;
    _blended = 0;
    _current.clear();
    if (size != _size) {
        _size = size;
        _heldCalls.clear();
        _planned.clear();
        _wholeHeld = false;
        _mode = Mode::Live;
    }
    if (_mode != Mode::Live) waitingComposer = this;
}

void Composer::Submit(PaintOp op) {
    // A frame held whole waits for its end, which tells what changed.
    if (_mode == Mode::CapturingWhole || _mode == Mode::Repairing) {
        _waiting.push_back(op);
        _current.push_back(std::move(op));
        return;
    }
    if (_mode != Mode::Live) {
        const std::vector<PaintOp>& expected = _mode == Mode::Matching ? _heldCalls : _planned;
        const size_t index = _current.size();
        if (index < expected.size() && op.SameAs(expected[index])) {
            _waiting.push_back(op);
            _current.push_back(std::move(op));
            if (_current.size() == expected.size()) Arrive();
            return;
        }
        Flush();
    }
    Make(op);
    _current.push_back(std::move(op));
}

void Composer::Make(const PaintOp& op) {
    Execute(*_device, op);
    ++_copies;
    _blended += op.blended;
}

void Composer::Arrive() {
    if (_mode == Mode::Capturing) {
        if (!Holds(_size)) return Flush();
        if (_heldPixels) return CaptureFromScreen();
        SDL_SetRenderTarget(_device.get(), _held);
        for (const PaintOp& op : _waiting) Make(op);
        SDL_SetRenderTarget(_device.get(), nullptr);
        _heldCalls = std::move(_planned);
        _planned.clear();
        _wholeHeld = false;
    }
    if (!CopyHeld()) return Flush();
    _waiting.clear();
    waitingComposer = nullptr;
    _mode = Mode::Live;
}

void Composer::CaptureFromScreen() {
    for (const PaintOp& op : _waiting) Make(op);
    SDL_RenderFlush(_device.get());
    const SDL_Surface* screen = SoftwarePaint::ScreenOf(*_device);
    if (screen && screen->w == _heldSize.x && screen->h == _heldSize.y) {
        const auto rowBytes = static_cast<size_t>(_heldSize.x) * sizeof(uint32_t);
        for (int row = 0; row < _heldSize.y; ++row) {
            std::memcpy(_heldPixels->pixels.data() + static_cast<ptrdiff_t>(row) * _heldSize.x,
                        static_cast<const uint8_t*>(screen->pixels) + static_cast<ptrdiff_t>(row) * screen->pitch,
                        rowBytes);
        }
        ++_heldCaptures;
        _heldCalls = std::move(_planned);
    } else {
        _heldCalls.clear();
    }
    _planned.clear();
    _wholeHeld = false;
    _waiting.clear();
    waitingComposer = nullptr;
    _mode = Mode::Live;
}

void Composer::Flush() {
    waitingComposer = nullptr;
    // What the held texture holds whole is left as it was, but no longer follows the frames.
    if (_mode == Mode::CapturingWhole || _mode == Mode::Repairing) _wholeHeld = false;
    _mode = Mode::Live;
    _planned.clear();
    for (const PaintOp& op : _waiting) Make(op);
    _waiting.clear();
}

bool Composer::Holds(glm::ivec2 size) {
    if ((_held || _heldPixels) && _heldSize == size) return true;
    if (_held) SDL_DestroyTexture(_held);
    _heldPixels.reset();
    _heldSize = size;
    if (const SDL_Surface* screen = SoftwarePaint::ScreenOf(*_device);
        screen && screen->w == size.x && screen->h == size.y) {
        _held = nullptr;
        _heldPixels = std::make_unique<Bitmap>(Bitmap{size.x, size.y, PixelRows(static_cast<size_t>(size.x) * size.y)});
        return true;
    }
    _held = _broken
                ? nullptr
                : SDL_CreateTexture(_device.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    // A device that can't paint into a texture paints every frame in full.
    _broken = !_held;
    return _held != nullptr;
}

void Composer::MakeReady() {
    if (!_broken && _size.x > 0 && _size.y > 0) (void)Holds(_size);
}

bool Composer::CopyHeld() {
    if (_heldPixels) {
        PaintOp copy;
        copy.bitmap = _heldPixels.get();
        copy.pixels = _heldCaptures;
        copy.blend = SDL_BLENDMODE_NONE;
        copy.source = copy.target = {0, 0, _heldSize.x, _heldSize.y};
        if (!SoftwarePaint::TryPaint(*_device, copy)) return false;
        ++_copies;
        return true;
    }
    SDL_RenderSetClipRect(_device.get(), nullptr);
    SDL_SetTextureBlendMode(_held, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_device.get(), _held, nullptr, nullptr);
    ++_copies;
    return true;
}

void Composer::FinishWhole() {
    if (_mode == Mode::CapturingWhole) {
        // Held whole only in a texture of the device's.
        if (!Holds(_size) || !_held) return Flush();
        SDL_SetRenderTarget(_device.get(), _held);
        for (const PaintOp& op : _waiting) Make(op);
        SDL_SetRenderTarget(_device.get(), nullptr);
        _heldCalls.clear();
    } else {
        const std::optional<SDL_Rect> damage = Damage(_current, _wholeCalls, _size);
        if (!_held || _heldSize != _size || !IsSmall(damage, _size)) return Flush();
        if (damage->w > 0 && damage->h > 0) {
            SDL_SetRenderTarget(_device.get(), _held);
            for (const PaintOp& op : _waiting) {
                const SDL_Rect bounds = Bounds(op, _size);
                SDL_Rect repaired{};
                if (!SDL_IntersectRect(&bounds, &*damage, &repaired)) continue;
                PaintOp clipped = op;
                // A clear ignores the clip: within it, it is a fill that covers.
                if (clipped.kind == PaintOp::Kind::Clear) {
                    clipped.kind = PaintOp::Kind::Fill;
                    clipped.blend = SDL_BLENDMODE_NONE;
                    clipped.target = *damage;
                }
                SDL_Rect clip = *damage;
                if (op.clip && !SDL_IntersectRect(&*op.clip, &*damage, &clip)) continue;
                clipped.clip = clip;
                Execute(*_device, clipped);
                ++_copies;
                if (op.blended > 0) _blended += static_cast<int64_t>(repaired.w) * repaired.h;
            }
            SDL_SetRenderTarget(_device.get(), nullptr);
        }
    }
    _wholeCalls = _current;
    _wholeHeld = true;
    _waiting.clear();
    waitingComposer = nullptr;
    _mode = Mode::Live;
    (void)CopyHeld();
}

void Composer::PlanWhole() {
    // Only a device that paints through the graphics card gains by it; one that paints from memory copies most
    // pictures at no more than the held texture's cost.
    if (_broken || SoftwarePaint::PaintsFromMemory(*_device)) return;
    const std::optional<SDL_Rect> damage = Damage(_current, _previous, _size);
    _alikeFor = IsSmall(damage, _size) ? _alikeFor + 1 : 0;
    if (_alikeFor == 0) return;
    int64_t blended = 0;
    for (const PaintOp& op : _current) blended += op.blended;
    if (blended < kWorthScreens * _size.x * _size.y) return;
    if (_wholeHeld) {
        _mode = Mode::Repairing;
    } else if (_alikeFor >= kFramesToHold) {
        _mode = Mode::CapturingWhole;
    }
}

void Composer::End() {
    if (_mode == Mode::CapturingWhole || _mode == Mode::Repairing) {
        FinishWhole();
    } else if (_mode != Mode::Live) {
        Flush();
    }
    // How many first calls this frame shares with the last, and for how long that has held.
    const auto [mine, theirs] =
        std::ranges::mismatch(_current, _previous, [](const PaintOp& a, const PaintOp& b) { return a.SameAs(b); });
    const auto common = static_cast<size_t>(mine - _current.begin());
    _heldFor = common > 0 && common == _lastCommon ? _heldFor + 1 : 0;
    _lastCommon = common;

    const bool heldStillFits = !_heldCalls.empty() && _heldCalls.size() <= _current.size() &&
                               std::equal(_heldCalls.begin(), _heldCalls.end(), _current.begin(),
                                          [](const PaintOp& a, const PaintOp& b) { return a.SameAs(b); });
    int64_t blended = 0;
    for (size_t index = 0; index < common; ++index) blended += _current[index].blended;
    // A frame whose calls are all those of the frames before is worth holding whatever it blends: the held copy also
    // stands in for its clearing and its ground, so a board at rest draws nothing anew.
    const bool still = common == _current.size() && common == _previous.size();
    const bool worth = still || blended >= kWorthScreens * _size.x * _size.y;
    if (!_broken && worth && _heldFor >= kFramesToHold && (!heldStillFits || common > _heldCalls.size())) {
        _planned.assign(_current.begin(), _current.begin() + static_cast<std::ptrdiff_t>(common));
        _mode = Mode::Capturing;
    } else if (heldStillFits) {
        _mode = Mode::Matching;
    } else {
        _heldCalls.clear();
        _mode = Mode::Live;
    }
    if (_mode == Mode::Live) {
        PlanWhole();
    } else {
        _wholeHeld = false;
    }
    _previous = std::move(_current);
    _current.clear();
}

void Composer::Forget(SDL_Texture* texture, const Texture* owner) {
    Composer* composer = waitingComposer;
    if (!composer) return;
    if (std::ranges::any_of(composer->_waiting, [&](const PaintOp& op) {
            return (texture && op.texture == texture) || (owner && op.owner == owner);
        })) {
        composer->Flush();
    }
}

}  // namespace vialto
