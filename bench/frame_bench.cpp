// A steady frame of the fullest board, drawn by the engine and by bare SDL calls on the same device.
#include <memory>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/assets/assets.hpp"
#include "engine/render/backdrop.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/svg.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {
namespace {

// Both benchmarks give this size to the screen and to the surface they draw on, so the two frames
// cover the same pixels.
constexpr glm::ivec2 kWindow{540, 960};
constexpr float kBoardScale = 0.8f;
constexpr char kBackground[] = "Ui_Game_Bg_1";

// One sprite to draw, placed by its centre in world units; both benchmarks build their board from
// the same list.
struct Piece {
    std::string address;
    Vec2 position;
};

/// Fourteen tubes of four pieces, and the balls of twelve.
std::vector<Piece> Pieces() {
    std::vector<Piece> pieces;
    for (int tube = 0; tube < 14; ++tube) {
        for (int slot = 0; slot < 4; ++slot) {
            // Seven tubes to a row, 1.5 units apart and centred on x = 0, with slots one unit
            // apart: tube 9, slot 2 lands at (-1.5, -3).
            const Vec2 position{1.5 * (tube % 7 - 3), (tube < 7 ? 1 : -5) + slot};
            pieces.push_back({"BottleAtlas_1/Ui_Game_Tube01_02", position});
            // The last two tubes stay empty, which makes 56 tube pieces and 48 balls. A ball
            // follows its tube piece because the bare frame draws in list order. The number wraps
            // within 01 to 12: tube 11, slot 3 gives 03.
            if (tube < 12)
                pieces.push_back({fmt::format("BallAtlas_1/Ui_Game_1Ball_{:02}", (tube + slot) % 12 + 1), position});
        }
    }
    return pieces;
}

auto MakeSurface() {
    return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(
        SDL_CreateRGBSurfaceWithFormat(0, kWindow.x, kWindow.y, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
}

void EngineFrame(benchmark::State& state) {
    Screen::Set({.size = kWindow});
    SceneObject& scene = SceneObject::Create("Scene");
    scene.Add<Backdrop>().SetSprite(Assets::Load<Sprite>(kBackground));
    for (const Piece& piece : Pieces()) {
        SceneObject& object = scene.AddChild("Piece").Add<SpriteRenderer>(Assets::Load<Sprite>(piece.address)).Object();
        object.SetLocalPosition(piece.position);
        object.SetLocalScale(kBoardScale);
    }
    const auto surface = MakeSurface();
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const auto frame = [&] {
        FrameLoop::Step();
        renderer.DrawFrame();
    };
    // Ten untimed frames keep work that only the first frames do out of the steady figure.
    for (int warmUp = 0; warmUp < 10; ++warmUp) frame();
    for (auto _ : state) frame();
    scene.DestroyNow();
}

// Rasterises the art at its final pixel size, so that the later copy needs no scaling.
SDL_Texture* Upload(SDL_Renderer* device, const std::string& address, glm::ivec2 size, float scale) {
    const Bitmap bitmap = RasteriseSvg(Assets::ReadText("art/" + address + ".svg"),
                                       Assets::Load<Sprite>(address)->Size(), size, Vec2(scale));
    SDL_Texture* texture =
        SDL_CreateTexture(device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    // The pitch is in bytes, four to an ARGB8888 pixel: 2160 for a width of 540.
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), size.x * 4);
    // Opaque art skips blending, which would give the same pixels for more work.
    SDL_SetTextureBlendMode(texture, bitmap.IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

void BareSdlFrame(benchmark::State& state) {
    Screen::Set({.size = kWindow});
    const auto surface = MakeSurface();
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(surface.get());
    const float scale = Screen::DesignScale();
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies{
        {Upload(device, kBackground, kWindow, scale), {0, 0, kWindow.x, kWindow.y}}};
    for (const Piece& piece : Pieces()) {
        const glm::ivec2 size = Assets::Load<Sprite>(piece.address)->Size() * scale * kBoardScale;
        // The view gives the piece's centre but SDL wants the top left corner: a centre of (270,
        // 480) and a size of 101 by 101 give (220, 430).
        const glm::ivec2 corner = glm::ivec2(Camera::MainView().Apply(piece.position)) - size / 2;
        copies.push_back(
            {Upload(device, piece.address, size, scale * kBoardScale), {corner.x, corner.y, size.x, size.y}});
    }
    for (auto _ : state) {
        SDL_RenderClear(device);
        for (const auto& [texture, target] : copies) SDL_RenderCopy(device, texture, nullptr, &target);
        // SDL may queue the copies until here, so presenting belongs inside the timed loop.
        SDL_RenderPresent(device);
    }
    // This also frees the uploaded textures, and has to come before the surface it draws on is
    // released at the end of the scope.
    SDL_DestroyRenderer(device);
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSdlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vialto
