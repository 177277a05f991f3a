#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/color.hpp"
#include "base/geometry.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace vialto {

class Composer;
struct PaintOp;

/// How a sprite fills a rectangle of another shape.
enum class SpriteFit {
    /// Stretches all of it, or only its middle if it is sliced.
    Stretch,
    /// As large as fits, centred.
    Contain,
    /// As small as covers, centred and cropped.
    Cover,
};

struct SpriteStyle {
    Color tint;
    SpriteFit fit = SpriteFit::Stretch;
    bool grey = false;
    /// Adds light instead of covering what is behind.
    bool additive = false;
    /// Local units per design pixel of a sliced border. A border too wide for its rectangle shrinks.
    float borderScale = 1;
    /// Screen pixels per local unit when no animation scales it; by default `Screen::DesignScale`. A sprite that first
    /// appears in mid-animation is rasterised for this scale.
    std::optional<float> restScale;
    /// For the many and short-lived, such as particles: never worth a raster of its own size.
    bool fleeting = false;
};

struct Vertex {
    /// In screen pixels.
    Vec2 position;
    /// From (0, 0) at the texture's top left to (1, 1).
    Vec2 uv;
    Color color;
};

/// For benchmarks: one copy that a frame made, with the pixels it copied. A fill is a copy of one pixel, and a turned
/// copy counts as an upright one of its size. Rectangles are x, y, width and height, from the top left.
struct PaintedCopy {
    std::shared_ptr<const Bitmap> bitmap;
    glm::ivec4 source;
    glm::ivec4 target;
    /// Where it could show; none for the whole screen.
    std::optional<glm::ivec4> clip;
};

/// For benchmarks: what a frame painted, in screen pixels, as far as it could show.
struct PaintCount {
    int64_t copies = 0;
    /// Mixed with what was behind them, which costs a software renderer several times a plain copy.
    int64_t blendedPixels = 0;
};

/// Paints one frame, back to front. Screen pixels count from the bottom left corner; a `rect` is in local units, which
/// `toScreen` maps to them. Upright edges land on whole pixels, so pieces that abut show no seam.
class Painter {
public:
    /// For `Renderer`. `frame` counts the frames of a moving picture; a still picture has none.
    Painter(std::shared_ptr<SDL_Renderer> device, Vec2 size, std::optional<int64_t> frame);

    void DrawSprite(const Sprite& sprite, const Rect& rect, const Affine& toScreen, const SpriteStyle& style = {});
    void DrawTexture(const Texture& texture, const Rect& rect, const Affine& toScreen = {}, Color tint = {});
    void FillRect(const Rect& rect, const Affine& toScreen, Color color);

    /// Three indices a triangle. Without a texture only the vertex colours count.
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

    /// Until the matching `PopClip`, paints only where `screenRect` and the present clip overlap.
    void PushClip(const Rect& screenRect);
    void PopClip();
    /// Where painting can show now. Use it to skip costly work.
    const Rect& Clip() const { return _clips.back(); }

    /// Whether this is a screenshot rather than a frame of a moving picture.
    bool IsStill() const { return !_frame; }
    /// Whether a picture this faint, though not wholly transparent, changes no pixel in a moving picture: as a screen
    /// in the frame in which it is filled in, before it shows, or anything under a cover of the whole screen. Its
    /// rasters are made meanwhile.
    bool IsAboutToShow(float alpha) const;

    /// Calls `draw`, whose pictures lie under a cover of the whole screen, as unseen: nothing is painted, but in a
    /// moving picture the rasters of what would show are made or kept, unturned, for when the cover lifts.
    template <class Draw>
    void DrawUnderCover(const Draw& draw) {
        if (!_frame) return;
        const bool wasUnderCover = std::exchange(_underCover, true);
        draw();
        _underCover = wasUnderCover;
        ResetClip();
    }

    /// For `Texture`, before `texture` is unloaded: the copies that wait for pixels on their way are made at once.
    static void Forget(const Texture& texture);

private:
    friend class Renderer;

    /// Waits for the pixels that are on their way, and makes the copies that waited for them.
    void Settle();
    /// Paints, or hands to the composer, a call that is ready.
    void Make(PaintOp op);

    /// Whether `texture` has anything to paint; it is then what the calls after this paint.
    bool Bind(const Texture& texture, Color tint, bool additive);
    void Record(const Texture* texture, const SDL_Rect& source, const SDL_Rect& target, Color fill = {});
    void DrawSliced(const Texture& texture, const Sprite& sprite, float borderScale, const Rect& rect,
                    const Affine& toScreen, bool additive, Color tint);
    /// Copies upright a bitmap that a worker turned ahead of time, if there is one close enough.
    bool CopyTurnedAhead(const Sprite& sprite, const Texture& texture, const Rect& rect, const Affine& toScreen,
                         const SpriteStyle& style, uint32_t tint);
    /// The texels of `texture` that show when it fills `rect`, and `rect` cut to them.
    Rect VisibleSource(const Texture& texture, Rect& rect, const Affine& toScreen) const;
    /// Of what was bound last; `source` is in texels, from the top left.
    void Copy(const Rect& source, const Rect& rect, const Affine& toScreen);
    void ApplyClip();
    void ResetClip();
    /// Paints, or hands to the composer, a call that covers `covered`, top down, with what was bound last, unless the
    /// call copies another texture, whose upload `pixels` tells.
    void Emit(PaintOp op, const SDL_Rect& covered, uint64_t pixels = 0);
    /// Fills the whole screen, clips aside.
    void Clear(Color color);

    std::shared_ptr<SDL_Renderer> _device;
    Vec2 _size;
    std::optional<int64_t> _frame;
    /// While it draws what lies under a cover of the whole screen: nothing is painted, but the rasters of what would
    /// show are made or kept, unturned, for when the cover lifts.
    bool _underCover = false;
    std::vector<Rect> _clips;
    /// While a frame is recorded: what it copied, and the pixels of each texture that it bound.
    std::vector<PaintedCopy>* _record = nullptr;
    std::vector<std::pair<const Texture*, std::shared_ptr<const Bitmap>>> _recorded;
    const Texture* _bound = nullptr;
    /// How what was bound last is copied, and whether it mixes with what is behind it.
    SDL_Color _tint{255, 255, 255, 255};
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;
    bool _blends = false;
    std::optional<SDL_Rect> _clip;
    /// For the frames of a moving picture; null paints at once.
    Composer* _composer = nullptr;
    PaintCount _count;
    /// The textures bound in this frame whose pixels are still on their way, and the calls that wait for them: every
    /// call from the first that needs one, in order, each with the texture on its way that it copies, if any.
    std::vector<const Texture*> _pending;
    std::vector<std::pair<PaintOp, const Texture*>> _deferred;
};

}  // namespace vialto
