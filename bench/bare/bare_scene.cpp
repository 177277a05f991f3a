#include "bare_scene.hpp"

#include <fmt/format.h>

#include <string>

#include "engine/assets/assets.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/svg.hpp"

namespace vialto::bench {
namespace {

constexpr int kTubes = 14;
constexpr int kFilledTubes = 12;
constexpr int kBallsATube = 4;
constexpr int kColours = 12;
constexpr float kBoardScale = 0.8f;
constexpr char kBackground[] = "Ui_Game_Bg_1";
constexpr char kTube[] = "BottleAtlas_1/Ui_Game_Tube01_02";

SDL_Texture* Upload(SDL_Renderer& device, const std::string& address, glm::ivec2 size, float scale) {
    const Bitmap bitmap = RasteriseSvg(Assets::ReadText("art/" + address + ".svg"),
                                       Assets::Load<Sprite>(address)->Size(), size, Vec2(scale));
    SDL_Texture* texture =
        SDL_CreateTexture(&device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.x, size.y);
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), size.x * 4);
    SDL_SetTextureBlendMode(texture, bitmap.IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

BareScene::BareScene(SDL_Renderer& device) : _device(device) {
    const glm::ivec2 window(Screen::Size());
    const float scale = Screen::DesignScale();
    _copies.emplace_back(Upload(device, kBackground, window, scale), SDL_Rect{0, 0, window.x, window.y});
    const auto add = [&](const std::string& address, Vec2 position) {
        const glm::ivec2 size = Assets::Load<Sprite>(address)->Size() * scale * kBoardScale;
        const glm::ivec2 corner = glm::ivec2(Camera::MainView().Apply(position)) - size / 2;
        _copies.emplace_back(Upload(device, address, size, scale * kBoardScale),
                             SDL_Rect{corner.x, corner.y, size.x, size.y});
    };
    for (int tube = 0; tube < kTubes; ++tube) {
        for (int slot = 0; slot < kBallsATube; ++slot) {
            const Vec2 position{1.5 * (tube % 7 - 3), (tube < 7 ? 1 : -5) + slot};
            add(kTube, position);
            if (tube < kFilledTubes)
                add(fmt::format("BallAtlas_1/Ui_Game_1Ball_{:02}", (tube + slot) % kColours + 1), position);
        }
    }
}

BareScene::~BareScene() {
    for (const auto& [texture, target] : _copies) SDL_DestroyTexture(texture);
}

void BareScene::DrawFrame() {
    SDL_RenderClear(&_device);
    for (const auto& [texture, target] : _copies) SDL_RenderCopy(&_device, texture, nullptr, &target);
    SDL_RenderPresent(&_device);
}

}  // namespace vialto::bench
