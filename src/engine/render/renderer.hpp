#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry.hpp"
#include "engine/render/bitmap.hpp"

struct SDL_Renderer;
struct SDL_Window;

namespace vialto {

class Painter;
struct PaintedCopy;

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

    /// For benchmarks: draws moving pictures on any device, and owns it.
    explicit Renderer(SDL_Renderer* adopted);

    /// For benchmarks: draws the scene and shows it, as `DrawFrame` does, and lists every copy that it made.
    std::vector<PaintedCopy> DrawRecordedFrame();

private:
    static void Paint(Painter painter);

    std::shared_ptr<SDL_Renderer> _device;
    int64_t _frame = 0;
};

}  // namespace vialto
