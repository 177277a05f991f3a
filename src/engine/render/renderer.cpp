#include "engine/render/renderer.hpp"

#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

#include "base/log.hpp"
#include "base/workers.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/composer.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_color.hpp"
#include "engine/render/sliced_wholes.hpp"
#include "engine/render/software_paint.hpp"
#include "engine/render/texture.hpp"

namespace vialto {
namespace {

/// The text workers end once no text has come to them for this long, and give back their fonts, some megabytes of each
/// worker's: long enough to carry them through the frames of one change of screen, such as a panel that arrives or a
/// change of language, and short enough that a screen at rest holds only the main thread's.
constexpr Seconds kTextWorkersIdle = 2s;
/// The pages of the heap that held their fonts go back with the rasters of the panel that needed them, which are kept
/// this long: trimmed as the workers ended, the heap gave back the very pages that the next panel's first frame then
/// faulted in again.
constexpr Seconds kTextWorkersTrim = 10s;

std::shared_ptr<SDL_Renderer> Own(SDL_Renderer* device) {
    if (!device) throw std::runtime_error(fmt::format("Cannot draw: {}", SDL_GetError()));
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
    return {device, SDL_DestroyRenderer};
}

SDL_Renderer* CreateDevice(SDL_Window& window) {
    // Neighbouring copies of one texture then become one draw call.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    return SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC);
}

/// The frames of every renderer, counted together: a sprite's rasters and turns, which outlive a renderer, are followed
/// by frame, and a new renderer's first frames must not pass for an earlier one's.
int64_t NextFrame() {
    static int64_t frames = 0;
    return ++frames;
}

}  // namespace

Renderer::Renderer(SDL_Window& window) : Renderer(CreateDevice(window)) {
    Graphics::UseWindow(window);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_device.get(), &info) == 0 && std::string_view(info.name) == "software") {
        SoftwarePaint::Attach(*_device, [&window] { return SDL_GetWindowSurface(&window); });
    }
}

Renderer::Renderer(SDL_Renderer* adopted, SDL_Surface* screen)
    : _device(Own(adopted)), _composer(std::make_unique<Composer>(_device)) {
    if (screen) SoftwarePaint::Attach(*_device, [screen] { return screen; });
}

Renderer::~Renderer() {
    if (_device) SoftwarePaint::Detach(*_device);
}
Renderer::Renderer(Renderer&&) noexcept = default;

Vec2 Renderer::OutputSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetRendererOutputSize(_device.get(), &size.x, &size.y);
    return size;
}

void Renderer::DrawFrame() {
    const int64_t frame = NextFrame();
    Painter painter(_device, Screen::Size(), frame);
    painter._composer = _composer.get();
    _composer->Begin(glm::ivec2(Screen::Size()));
    Paint(std::move(painter));
    _composer->End();
    _lastFrame = {.copies = _composer->Copies(), .blendedPixels = _composer->BlendedPixels()};
    SlicedWholes::Prune(frame);
    const glm::ivec2 screen(Screen::Size());
    RasterCache::EndFrame(frame, static_cast<int64_t>(screen.x) * screen.y);
    SoftwarePaint::EndFrame();
    Workers::EndIdleTextWorkers(kTextWorkersIdle, kTextWorkersTrim);
    SDL_RenderPresent(_device.get());
    Texture::EndFrame();
}

std::vector<PaintedCopy> Renderer::DrawRecordedFrame() {
    std::vector<PaintedCopy> copies;
    Painter painter(_device, Screen::Size(), NextFrame());
    painter._record = &copies;
    _lastFrame = Paint(std::move(painter));
    SDL_RenderPresent(_device.get());
    return copies;
}

Bitmap Renderer::Screenshot() {
    const glm::ivec2 size = Screen::Size();
    Bitmap shot{size.x, size.y, PixelRows(static_cast<size_t>(size.x) * size.y)};
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(shot.pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    const auto device = Own(SDL_CreateSoftwareRenderer(surface.get()));
    const SoftwarePaint::Attachment attached(*device, [&surface] { return surface.get(); });
    Paint(Painter(device, size, std::nullopt));
    SDL_RenderFlush(device.get());
    for (uint32_t& pixel : shot.pixels) pixel |= Bitmap::kAlphaMask;
    return shot;
}

bool Renderer::HasRastersOnTheirWay() {
    return RasterCache::HasOrdersOnTheirWay();
}

PaintCount Renderer::Paint(Painter painter) {
    const Camera* camera = Camera::Main();
    painter.Clear(camera ? camera->BackgroundColor() : Color::Black());
    const std::vector<Drawable*>& drawables = Drawable::All();
    // Nothing behind the frontmost drawable that covers the screen could show.
    auto first = drawables.rend();
    for (auto drawable = drawables.rbegin(); drawable != drawables.rend() && first == drawables.rend(); ++drawable) {
        if ((*drawable)->IsActiveAndEnabled() && (*drawable)->CoversScreen()) first = drawable;
    }
    const auto shownFrom = first == drawables.rend() ? drawables.begin() : std::prev(first.base());
    // The screen under a cover holds still from the moment that it shows; what holds it is made meanwhile.
    if (first != drawables.rend() && painter._composer) painter._composer->MakeReady();
    // In a moving picture what lies behind it is drawn unseen, so that its rasters are kept, and made for what has
    // just come, such as the screen that a cover is about to lift from.
    painter.DrawUnderCover([&] {
        for (auto drawable = drawables.begin(); drawable != shownFrom; ++drawable) {
            if ((*drawable)->IsActiveAndEnabled() && !Guard([&] { (*drawable)->Draw(painter); })) painter.ResetClip();
        }
    });
    for (auto drawable = shownFrom; drawable != drawables.end(); ++drawable) {
        if ((*drawable)->IsActiveAndEnabled() && !Guard([&] { (*drawable)->Draw(painter); })) painter.ResetClip();
    }
    painter.Settle();
    return painter._count;
}

}  // namespace vialto
