#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/painter.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace vialto {

class Composer;
class Painter;

/// Draws every `Drawable` into a window.
class Renderer {
public:
    /// Waits for the display's refresh where it can. The window must outlive it. Throws `std::runtime_error` if the
    /// window can't be drawn on.
    explicit Renderer(SDL_Window& window);

    /// The window's size in real pixels, for `Screen::Set`.
    Vec2 OutputSize() const;

    /// Draws the scene and shows it.
    void DrawFrame();

    /// Draws the scene in memory, at the screen's size. It needs no display and no `SDL_Init`.
    static Bitmap Screenshot();

    /// Whether pictures drawn unseen, under a cover of the whole screen or all but invisible, still wait for rasters
    /// that workers make for a later frame.
    static bool HasRastersOnTheirWay();

    /// For benchmarks: draws moving pictures on any device, and owns it. `screen` is the surface that a software
    /// device paints, if it is one; blended copies are then made straight in its pixels, as in a window.
    explicit Renderer(SDL_Renderer* adopted, SDL_Surface* screen = nullptr);
    ~Renderer();
    Renderer(Renderer&&) noexcept;

    /// For benchmarks: draws the scene and shows it, as `DrawFrame` does, and lists every copy that it made.
    std::vector<PaintedCopy> DrawRecordedFrame();

    /// For benchmarks: what the last frame drawn painted.
    const PaintCount& LastFrame() const { return _lastFrame; }

private:
    /// What it painted.
    static PaintCount Paint(Painter painter);

    std::shared_ptr<SDL_Renderer> _device;
    std::unique_ptr<Composer> _composer;
    PaintCount _lastFrame;
};

}  // namespace vialto
