// A frame of each log panel that scrolls through 10,000 lines while a new one arrives, drawn in software.
#include <memory>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "debugconsole/debug_box.hpp"
#include "debugconsole/legacy/panels/console_panel_legacy.hpp"
#include "debugconsole/retained/panels/console_panel.hpp"
#include "engine/input/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto::console {
namespace {

constexpr glm::ivec2 kWindow{540, 960};
constexpr int kLines = 10'000;
constexpr int kFrames = 600;

void PushLine(int number) {
    // `{:x<120}` pads an empty text to 120 letters x, which makes each line long.
    LogCache::PushLog({LogLevel::Info, "Bench", "12:00:00.000", fmt::format("第{}行 {:x<120}", number, "")});
}

template <class Panel>
void ScrollLog(benchmark::State& state) {
    Screen::Set({.size = kWindow});
    // `OpenPanel` is called only if `OpenUIPanel` gives false, so one template serves both panels.
    DebugBox::OpenUIPanel<Panel>() || DebugBox::OpenPanel<Panel>();
    // Takes the root's last child to be the panel just opened, so nothing else may be added to the
    // root in between.
    SceneObject& window = *SceneObject::Root().Children().back();
    for (int line = 0; line < kLines; ++line) PushLine(line);

    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWindow.x, kWindow.y, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    // Draws into the pixels of `surface`, which is declared first and so outlives it.
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Input::FeedPointerMove(Vec2(kWindow) / 2.0f);
    // Filling the log and opening the panel stay outside the timing. Each pass times one new line,
    // half a wheel step, the update and the drawing.
    for (auto _ : state) {
        PushLine(kLines);
        Input::FeedWheel({0, -0.5f});
        FrameLoop::Step();
        renderer.DrawFrame();
    }
    // Both benchmarks run in one process, so the next must not find this panel or its lines.
    window.DestroyNow();
    LogCache::Clear();
}

// A fixed count gives both panels the same number of added lines and the same scrolling, where the
// library would otherwise choose a count for each by its speed.
BENCHMARK(ScrollLog<ConsolePanel>)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollLog<ConsolePanelLegacy>)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vialto::console
