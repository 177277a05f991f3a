#include "engine/render/painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "engine/render/composer.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_color.hpp"
#include "engine/render/sliced_wholes.hpp"

namespace vialto {
namespace {

/// Fainter than this, a picture would change no pixel by more than a step of one: it is all but invisible, as a screen
/// is in the frame in which it is filled in, before it shows.
constexpr float kLeastAlpha = 1.5f / 255;
/// How far, in pixels, a bitmap turned ahead may be from the wanted size and still be copied as it is.
constexpr float kNearSize = 1.5f;
/// A stretched copy of which less than this share shows is cut to what shows.
constexpr float kLeastShownToCut = 0.75f;

bool IsUpright(const Affine& mapping) {
    constexpr float kSlope = 1e-4f;
    return std::abs(mapping.xAxis.y) <= kSlope * mapping.xAxis.x &&
           std::abs(mapping.yAxis.x) <= kSlope * mapping.yAxis.y;
}

Vec2 ScaleOf(const Affine& mapping) {
    return {glm::length(mapping.xAxis), glm::length(mapping.yAxis)};
}

bool IsMirrored(const Affine& mapping) {
    return mapping.xAxis.x * mapping.yAxis.y < mapping.xAxis.y * mapping.yAxis.x;
}

/// Degrees clockwise on the screen, whose rows run down.
float Clockwise(const Affine& mapping) {
    return glm::degrees(std::atan2(mapping.yAxis.x, mapping.yAxis.y));
}

/// Slightly off the half, so that two edges which differ by a rounding error agree even there.
Rect Snapped(const Rect& rect) {
    constexpr float kHalf = 0.51f;
    return {glm::floor(rect.min + kHalf), glm::floor(rect.max + kHalf)};
}

SDL_Rect TopDown(const Rect& rect, float screenHeight) {
    return {static_cast<int>(rect.min.x), static_cast<int>(screenHeight - rect.max.y), static_cast<int>(rect.Width()),
            static_cast<int>(rect.Height())};
}

Rect Contained(Vec2 picture, const Rect& rect) {
    const Vec2 room = rect.Size() / picture;
    return Rect::FromCenter(rect.Center(), picture * std::min(room.x, room.y));
}

/// Texels, which are whole.
SDL_Rect SourceRect(const Rect& source) {
    return {static_cast<int>(source.min.x), static_cast<int>(source.min.y), static_cast<int>(source.Width()),
            static_cast<int>(source.Height())};
}

/// Shrinks both ways alike, so that round corners stay round.
float FittedBorderScale(const SliceBorder& border, Vec2 size, float scale) {
    const Vec2 both{border.left + border.right, border.top + border.bottom};
    if (both.x > 0) scale = std::min(scale, size.x / both.x);
    if (both.y > 0) scale = std::min(scale, size.y / both.y);
    return scale;
}

/// The four cuts across a raster that is `texels` long. The middle keeps at least one texel to stretch.
std::array<float, 4> SourceCuts(float first, float last, float length, float texels) {
    const float start = std::min(std::round(first * texels / length), texels - 1);
    const float end = std::max(texels - std::round(last * texels / length), start + 1);
    return {0, start, end, texels};
}

/// The painter whose calls wait for pixels on their way. Main thread.
Painter* waitingPainter = nullptr;

}  // namespace

Painter::Painter(std::shared_ptr<SDL_Renderer> device, Vec2 size, std::optional<int64_t> frame)
    : _device(std::move(device)), _size(size), _frame(frame), _clips{Rect{{0, 0}, size}} {}

bool Painter::IsAboutToShow(float alpha) const {
    return _frame && alpha > 0 && (alpha < kLeastAlpha || _underCover);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, const Affine& toScreen, const SpriteStyle& style) {
    if (rect.IsEmpty() || !Clip().Overlaps(toScreen.Apply(rect))) return;
    // What is all but invisible in a moving picture is probably about to show: its rasters are made meanwhile.
    const bool hidden = style.tint.a < kLeastAlpha || _underCover;
    if (hidden && (style.tint.a <= 0 || !_frame)) return;

    Rect shown = style.fit == SpriteFit::Contain ? Contained(sprite.Size(), rect) : rect;
    const bool sliced = style.fit == SpriteFit::Stretch && sprite.IsSliced();
    const float borderScale = sliced ? FittedBorderScale(sprite.Border(), rect.Size(), style.borderScale) : 1;
    const Vec2 size = sliced ? sprite.Size() * borderScale : shown.Size();
    const Vec2 restSize = sliced ? sprite.Size() * style.borderScale : size;
    const Vec2 exactSize = size * ScaleOf(toScreen);
    const SDL_Color tint = ToSdl(style.tint);
    const uint32_t packedTint = static_cast<uint32_t>(tint.a) << 24 | static_cast<uint32_t>(tint.r) << 16 |
                                static_cast<uint32_t>(tint.g) << 8 | tint.b;
    const RasterRequest request{
        .exactSize = exactSize,
        .pixels = !sliced && IsUpright(toScreen) ? Snapped(toScreen.Apply(shown)).Size() : glm::round(exactSize),
        .restSize = restSize * (style.restScale ? *style.restScale : Screen::DesignScale()),
        .look = {.grey = style.grey, .cropped = style.fit == SpriteFit::Cover},
        .tint = packedTint,
        .fleeting = style.fleeting,
        .frame = _frame,
    };
    if (hidden) {
        // The many and short-lived are not worth it.
        if (_underCover && style.fleeting) return;
        std::optional<TurnAhead> turn;
        // Under a cover a spin goes on unseen, and is not worth turning for.
        if (!sliced && !IsUpright(toScreen) && !_underCover) {
            turn = TurnAhead{shown.Size() * ScaleOf(toScreen), Clockwise(toScreen), IsMirrored(toScreen)};
        }
        // What is ready reaches the device now, for a large upload would cost the frame that shows it.
        const auto [upright, turned] = sprite._rasters->Prepare(request, turn, _underCover);
        for (const Texture* ready : {upright, turned}) {
            if (ready) (void)ready->BindTo(_device);
        }
        return;
    }
    const auto [raster, tinted] = sprite._rasters->Get(request);
    if (!raster) return;
    const Texture& texture = *raster;
    const Color residue = tinted ? Color::White() : style.tint;
    if (sliced) {
        DrawSliced(texture, sprite, borderScale, rect, toScreen, style.additive, residue);
    } else if (IsUpright(toScreen) || !CopyTurnedAhead(sprite, texture, shown, toScreen, style, packedTint)) {
        const Rect source = VisibleSource(texture, shown, toScreen);
        if (Bind(texture, residue, style.additive)) Copy(source, shown, toScreen);
    }
}

Rect Painter::VisibleSource(const Texture& texture, Rect& rect, const Affine& toScreen) const {
    const Rect whole{{0, 0}, texture.Size()};
    // A still picture is rasterised at the size it is shown.
    if (!_frame || !IsUpright(toScreen)) return whole;
    const Rect onScreen = Snapped(toScreen.Apply(rect));
    const Rect visible = onScreen.Intersection(Clip());
    // A picture that is stretched and spills far past what can show, as a small raster that stands in for a large
    // one does, is cut to the texels that show: the device would stretch all of it first.
    const bool stretched = onScreen.Size() != texture.Size();
    if (!stretched || visible.IsEmpty() ||
        visible.Width() * visible.Height() > kLeastShownToCut * onScreen.Width() * onScreen.Height()) {
        return whole;
    }
    const Vec2 texelsPerPixel = texture.Size() / onScreen.Size();
    // Texels count from the top left, pixels from the bottom left.
    const Vec2 from = glm::floor(Vec2(visible.min.x - onScreen.min.x, onScreen.max.y - visible.max.y) * texelsPerPixel);
    const Vec2 to =
        glm::min(glm::ceil(Vec2(visible.max.x - onScreen.min.x, onScreen.max.y - visible.min.y) * texelsPerPixel),
                 texture.Size());
    const Affine back = toScreen.Inverse();
    const Rect cut{{onScreen.min.x + from.x / texelsPerPixel.x, onScreen.max.y - to.y / texelsPerPixel.y},
                   {onScreen.min.x + to.x / texelsPerPixel.x, onScreen.max.y - from.y / texelsPerPixel.y}};
    rect = back.Apply(cut);
    return {from, to};
}

void Painter::DrawSliced(const Texture& texture, const Sprite& sprite, float borderScale, const Rect& rect,
                         const Affine& toScreen, bool additive, Color tint) {
    const SliceBorder& border = sprite.Border();
    const auto us = SourceCuts(border.left, border.right, sprite.Size().x, texture.Size().x);
    const auto vs = SourceCuts(border.top, border.bottom, sprite.Size().y, texture.Size().y);
    const std::array xs{rect.min.x, rect.min.x + border.left * borderScale, rect.max.x - border.right * borderScale,
                        rect.max.x};
    const std::array ys{rect.max.y, rect.max.y - border.top * borderScale, rect.min.y + border.bottom * borderScale,
                        rect.min.y};
    if (!Bind(texture, tint, additive)) return;
    // In a moving picture an upright one is copied whole, from a texture that holds the nine pieces.
    const bool whole = _composer && !_record && IsUpright(toScreen) && !texture.IsPending();
    std::vector<SlicedWholes::Piece> pieces;
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) {
            const Rect source{{us[column], vs[row]}, {us[column + 1], vs[row + 1]}};
            const Rect piece{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
            if (source.IsEmpty() || piece.IsEmpty()) continue;
            if (!whole) {
                Copy(source, piece, toScreen);
                continue;
            }
            const SDL_Rect target = TopDown(Snapped(toScreen.Apply(piece)), _size.y);
            if (target.w > 0 && target.h > 0) pieces.push_back({SourceRect(source), target});
        }
    }
    SDL_Rect bounds = pieces.empty() ? SDL_Rect{} : pieces.front().target;
    for (const SlicedWholes::Piece& piece : pieces) SDL_UnionRect(&bounds, &piece.target, &bounds);
    const SDL_Rect clip = TopDown(Clip(), _size.y);
    if (pieces.empty() || !SDL_HasIntersection(&bounds, &clip)) return;
    if (const auto found = SlicedWholes::Find(_device, texture, _bound->_serial, pieces, *_frame)) {
        Emit({.kind = PaintOp::Kind::Copy,
              .owner = found->inMemory,
              .source = {0, 0, found->target.w, found->target.h},
              .target = found->target},
             found->target, found->pixels);
        return;
    }
    for (const SlicedWholes::Piece& piece : pieces) {
        Emit({.kind = PaintOp::Kind::Copy, .owner = _bound, .source = piece.source, .target = piece.target},
             piece.target);
    }
}

bool Painter::CopyTurnedAhead(const Sprite& sprite, const Texture& texture, const Rect& rect, const Affine& toScreen,
                              const SpriteStyle& style, uint32_t tint) {
    if (!_frame) return false;
    const auto turned =
        sprite._rasters->GetTurned({.upright = &texture,
                                    .size = rect.Size() * ScaleOf(toScreen),
                                    .clockwise = Clockwise(toScreen),
                                    .mirrored = IsMirrored(toScreen),
                                    .look = {.grey = style.grey, .cropped = style.fit == SpriteFit::Cover},
                                    .tint = tint,
                                    .frame = *_frame});
    if (!turned ||
        !Bind(*turned->texture, turned->tinted ? Color::White().WithAlpha(turned->fade) : style.tint, style.additive)) {
        return false;
    }
    const Vec2 center = toScreen.Apply(rect.Center());
    // A bitmap within a pixel or so of the wanted size is copied as it is: stretching a copy costs a software renderer
    // twice a plain one, and a picture a pixel off its size for a frame of an animation shows no difference.
    const Vec2 made = turned->texture->Size();
    const bool near = glm::all(glm::lessThanEqual(glm::abs(turned->size - made), Vec2(kNearSize)));
    const SDL_Rect target = TopDown(Snapped(Rect::FromCenter(center, near ? made : turned->size)), _size.y);
    const SDL_Rect from{0, 0, static_cast<int>(made.x), static_cast<int>(made.y)};
    if (target.w > 0 && target.h > 0 && near) {
        Emit({.kind = PaintOp::Kind::Copy, .owner = _bound, .source = from, .target = target}, target);
    } else if (target.w > 0 && target.h > 0) {
        // Stretched, as a turned copy at no angle: a software renderer then samples only the pixels that show, straight
        // into the screen, where a stretched copy would be stretched whole into memory first.
        _blends = true;
        Emit({.kind = PaintOp::Kind::Turn,
              .owner = _bound,
              .source = from,
              .turnedTarget = {static_cast<float>(target.x), static_cast<float>(target.y), static_cast<float>(target.w),
                               static_cast<float>(target.h)}},
             target);
    }
    if (_record && target.w > 0 && target.h > 0) Record(_bound, from, target);
    return true;
}

void Painter::DrawTexture(const Texture& texture, const Rect& rect, const Affine& toScreen, Color tint) {
    if (_underCover || tint.a < kLeastAlpha || !Clip().Overlaps(toScreen.Apply(rect))) return;
    if (Bind(texture, tint, false)) Copy({{0, 0}, texture.Size()}, rect, toScreen);
}

void Painter::FillRect(const Rect& rect, const Affine& toScreen, Color color) {
    if (_underCover || color.a < kLeastAlpha || rect.IsEmpty()) return;
    if (IsUpright(toScreen)) {
        const Rect area = Snapped(toScreen.Apply(rect)).Intersection(Clip());
        if (area.IsEmpty()) return;
        const SDL_Rect target = TopDown(area, _size.y);
        // A solid colour covers what is behind it, and filling without blending is many times faster.
        const SDL_Color bytes = ToSdl(color);
        const bool solid = bytes.a == SDL_ALPHA_OPAQUE;
        _blends = !solid;
        Emit({.kind = PaintOp::Kind::Fill,
              .blend = solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
              .color = bytes,
              .target = target},
             target);
        if (_record) Record(nullptr, {0, 0, 1, 1}, target, color);
        return;
    }
    const auto corner = [&](float x, float y) { return Vertex{toScreen.Apply(Vec2{x, y}), {0, 0}, color}; };
    const std::array corners{corner(rect.min.x, rect.min.y), corner(rect.max.x, rect.min.y),
                             corner(rect.max.x, rect.max.y), corner(rect.min.x, rect.max.y)};
    DrawTriangles(nullptr, corners, std::array{0, 1, 2, 0, 2, 3});
}

void Painter::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (_underCover || indices.empty() || Clip().IsEmpty()) return;
    std::vector<SDL_Vertex> converted;
    converted.reserve(vertices.size());
    for (const auto& [position, uv, color] : vertices) {
        converted.push_back({{position.x, _size.y - position.y}, ToSdl(color), {uv.x, uv.y}});
    }
    const Texture* bound = texture && Bind(*texture, Color::White(), false) ? texture : nullptr;
    Vec2 low(_size);
    Vec2 high(0);
    for (const SDL_Vertex& vertex : converted) {
        low = glm::min(low, Vec2(vertex.position.x, vertex.position.y));
        high = glm::max(high, Vec2(vertex.position.x, vertex.position.y));
    }
    // Triangles blend everywhere, for the vertices may be translucent even where the texture is not; their bounds
    // overstate a little what they cover.
    _blends = true;
    Emit({.kind = PaintOp::Kind::Triangles,
          .owner = bound,
          .vertices = std::move(converted),
          .indices = std::vector<int>(indices.begin(), indices.end())},
         {static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
          static_cast<int>(high.y - low.y)});
}

bool Painter::Bind(const Texture& texture, Color tint, bool additive) {
    // A screenshot paints at once.
    if (!_frame) texture.Settle();
    if (!texture.BindTo(_device)) return false;
    if (texture.IsPending() && std::ranges::find(_pending, &texture) == _pending.end()) {
        _pending.push_back(&texture);
        waitingPainter = this;
    }
    _bound = &texture;
    _tint = ToSdl(tint);
    const bool covers = texture._opaque && _tint.a == SDL_ALPHA_OPAQUE;
    _blend = additive ? SDL_BLENDMODE_ADD : covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    _blends = additive || !covers;
    return true;
}

void Painter::Emit(PaintOp op, const SDL_Rect& covered, uint64_t pixels) {
    const SDL_Rect clip = TopDown(Clip(), _size.y);
    SDL_Rect shown;
    if (!SDL_IntersectRect(&covered, &clip, &shown)) return;
    if (op.owner) {
        op.texture = op.owner->_uploaded;
        op.bitmap = op.owner->_bitmap.get();
        op.nearest = !op.owner->_filtered;
    }
    if (op.owner || op.texture) {
        op.pixels = pixels != 0 ? pixels : _bound->_serial;
        op.color = _tint;
        op.blend = op.kind == PaintOp::Kind::Triangles ? SDL_BLENDMODE_BLEND : _blend;
    }
    op.clip = _clip;
    op.blended = _blends ? static_cast<int64_t>(shown.w) * shown.h : 0;
    if (!_pending.empty()) {
        const bool waits = op.owner && _bound->IsPending();
        _deferred.emplace_back(std::move(op), waits ? _bound : nullptr);
        return;
    }
    Make(std::move(op));
}

void Painter::Make(PaintOp op) {
    if (_composer) return _composer->Submit(std::move(op));
    Execute(*_device, op);
    ++_count.copies;
    _count.blendedPixels += op.blended;
}

void Painter::Settle() {
    if (waitingPainter == this) waitingPainter = nullptr;
    _pending.clear();
    // Each texture is waited for only when its first copy is due, so that the copies before it are made while the
    // workers finish it.
    std::vector<std::pair<PaintOp, const Texture*>> deferred = std::exchange(_deferred, {});
    for (auto call = deferred.begin(); call != deferred.end(); ++call) {
        // Rather than wait for a worker that is making one, or make it a second time, this thread first makes those
        // that come later and that no worker has begun.
        if (call->second && call->second->IsBeingMade()) {
            for (auto later = std::next(call); later != deferred.end(); ++later) {
                if (later->second) later->second->MakeHereIfNotBegun();
            }
        }
        if (call->second) call->second->Settle();
        Make(std::move(call->first));
    }
}

void Painter::Forget(const Texture& texture) {
    Painter* painter = waitingPainter;
    if (!painter) return;
    const bool waits =
        std::ranges::find(painter->_pending, &texture) != painter->_pending.end() ||
        std::ranges::any_of(painter->_deferred, [&](const auto& deferred) { return deferred.first.owner == &texture; });
    if (waits) painter->Settle();
}

void Painter::Clear(Color color) {
    const SDL_Rect screen = TopDown(Clip(), _size.y);
    _blends = false;
    Emit({.kind = PaintOp::Kind::Clear, .color = ToSdl(color)}, screen);
}

void Painter::Copy(const Rect& source, const Rect& rect, const Affine& toScreen) {
    const SDL_Rect from = SourceRect(source);
    if (IsUpright(toScreen)) {
        const SDL_Rect target = TopDown(Snapped(toScreen.Apply(rect)), _size.y);
        if (target.w > 0 && target.h > 0) {
            Emit({.kind = PaintOp::Kind::Copy, .owner = _bound, .source = from, .target = target}, target);
        }
        if (_record && target.w > 0 && target.h > 0) Record(_bound, from, target);
        return;
    }
    // Unlike triangles, a turned copy is filtered by the software renderer too. It can't shear.
    const Vec2 size = rect.Size() * ScaleOf(toScreen);
    if (size.x < 1 || size.y < 1) return;
    const Vec2 center = toScreen.Apply(rect.Center());
    const SDL_FRect target{center.x - size.x / 2, _size.y - center.y - size.y / 2, size.x, size.y};
    // The device blends the whole square around the turned picture.
    const float turned = glm::radians(Clockwise(toScreen));
    const Vec2 around =
        glm::abs(Vec2(std::cos(turned))) * size + glm::abs(Vec2(std::sin(turned))) * Vec2(size.y, size.x);
    _blends = true;
    Emit({.kind = PaintOp::Kind::Turn,
          .owner = _bound,
          .source = from,
          .turnedTarget = target,
          .angle = Clockwise(toScreen),
          .flip = IsMirrored(toScreen) ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE},
         {static_cast<int>(center.x - around.x / 2), static_cast<int>(_size.y - center.y - around.y / 2),
          static_cast<int>(around.x), static_cast<int>(around.y)});
    if (_record) {
        Record(_bound, from,
               {static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                static_cast<int>(target.h)});
    }
}

void Painter::Record(const Texture* texture, const SDL_Rect& source, const SDL_Rect& target, Color fill) {
    std::shared_ptr<const Bitmap> bitmap;
    if (!texture) {
        const SDL_Color bytes = ToSdl(fill);
        bitmap = std::make_shared<Bitmap>(
            Bitmap{1, 1, {static_cast<uint32_t>(bytes.a) << 24 | bytes.r << 16 | bytes.g << 8 | bytes.b}});
    } else if (const auto seen = std::ranges::find(_recorded, texture, &decltype(_recorded)::value_type::first);
               seen != _recorded.end()) {
        bitmap = seen->second;
    } else {
        bitmap = std::make_shared<Bitmap>(texture->Pixels());
        _recorded.emplace_back(texture, bitmap);
    }
    _record->push_back(
        {std::move(bitmap), {source.x, source.y, source.w, source.h}, {target.x, target.y, target.w, target.h}});
}

void Painter::PushClip(const Rect& screenRect) {
    _clips.push_back(Snapped(screenRect).Intersection(Clip()));
    ApplyClip();
}

void Painter::PopClip() {
    if (_clips.size() > 1) _clips.pop_back();
    ApplyClip();
}

void Painter::ResetClip() {
    _clips.resize(1);
    ApplyClip();
}

void Painter::ApplyClip() {
    // SDL takes an empty clip for none at all, so each way of painting checks for that itself.
    _clip.reset();
    if (_clips.size() > 1 && !Clip().IsEmpty()) _clip = TopDown(Clip(), _size.y);
}

}  // namespace vialto
