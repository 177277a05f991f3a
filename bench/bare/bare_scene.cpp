/*
 * Rasterises pictures into SDL textures once, in either constructor, and then replays them as a
 * fixed list of copies. One constructor lays out a board from sprite addresses, the other takes
 * over copies already painted, and both fill the same two lists: the textures, which the scene
 * owns, and the copies, which only point at them. `DrawFrame` walks the copies in order, so a
 * later one covers an earlier one.
 */
#include "bare_scene.hpp"

#include <fmt/format.h>

#include <algorithm>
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

SDL_Texture* Upload(SDL_Renderer& device, const Bitmap& bitmap) {
    SDL_Texture* texture =
        SDL_CreateTexture(&device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    // The last argument is the length of a row in bytes: four bytes a pixel, with no padding
    // between rows.
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    // An opaque picture is copied over what is there without the cost of blending.
    SDL_SetTextureBlendMode(texture, bitmap.IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* Upload(SDL_Renderer& device, const std::string& address, glm::ivec2 size, float scale) {
    return Upload(device, RasteriseSvg(Assets::ReadText("art/" + address + ".svg"),
                                       Assets::Load<Sprite>(address)->Size(), size, Vec2(scale)));
}

SDL_Rect ToSdl(glm::ivec4 rect) {
    return {rect.x, rect.y, rect.z, rect.w};
}

}  // namespace

BareScene::BareScene(SDL_Renderer& device) : _device(device) {
    const glm::ivec2 window(Screen::Size());
    const float scale = Screen::DesignScale();
    const auto add = [&](SDL_Texture* texture, SDL_Rect target) {
        _textures.push_back(texture);
        // The source is as large as the target, so the pixels are copied one to one. The texture
        // therefore has to be rasterised at the target's size.
        _copies.push_back({texture, {0, 0, target.w, target.h}, target});
    };
    add(Upload(device, kBackground, window, scale), SDL_Rect{0, 0, window.x, window.y});
    const auto addSprite = [&](const std::string& address, Vec2 position) {
        const glm::ivec2 size = Assets::Load<Sprite>(address)->Size() * scale * kBoardScale;
        const glm::ivec2 corner = glm::ivec2(Camera::MainView().Apply(position)) - size / 2;
        add(Upload(device, address, size, scale * kBoardScale), SDL_Rect{corner.x, corner.y, size.x, size.y});
    };
    for (int tube = 0; tube < kTubes; ++tube) {
        for (int slot = 0; slot < kBallsATube; ++slot) {
            // Seven tubes a row, centred on x = 0, with slots one unit apart going up. Tube 9,
            // slot 2 is in the second row at x = 1.5 * (2 - 3) = -1.5, y = -5 + 2 = -3.
            const Vec2 position{1.5 * (tube % 7 - 3), (tube < 7 ? 1 : -5) + slot};
            // The tube's picture is added at every slot, and before the ball, so that the ball
            // lies on top of it.
            addSprite(kTube, position);
            // Tubes 12 and 13 stay empty. The colour number wraps round: tube 11, slot 3 gives 14
            // % 12 + 1 = 3, so "03".
            if (tube < kFilledTubes)
                addSprite(fmt::format("BallAtlas_1/Ui_Game_1Ball_{:02}", (tube + slot) % kColours + 1), position);
        }
    }
}

BareScene::BareScene(SDL_Renderer& device, const std::vector<PaintedCopy>& copies) : _device(device) {
    std::vector<const Bitmap*> uploaded;
    for (const PaintedCopy& copy : copies) {
        // Bitmaps are told apart by pointer, not by their pixels. `uploaded` and `_textures` grow
        // together, so an index into one holds for the other.
        const auto seen = std::ranges::find(uploaded, copy.bitmap.get());
        if (seen == uploaded.end()) {
            uploaded.push_back(copy.bitmap.get());
            _textures.push_back(Upload(device, *copy.bitmap));
        }
        _copies.push_back(
            {_textures[static_cast<size_t>(std::ranges::find(uploaded, copy.bitmap.get()) - uploaded.begin())],
             ToSdl(copy.source), ToSdl(copy.target)});
    }
}

BareScene::~BareScene() {
    // This has to run while the renderer still exists, since destroying a renderer frees its
    // textures too.
    for (SDL_Texture* texture : _textures) SDL_DestroyTexture(texture);
}

void BareScene::DrawFrame() {
    SDL_RenderClear(&_device);
    bool clipped = false;
    for (const auto& [texture, source, target, clip] : _copies) {
        // The renderer keeps its clip rectangle between copies, so the first copy without one
        // after a clipped copy has to clear it. Runs of unclipped copies make no call.
        if (clip || clipped) SDL_RenderSetClipRect(&_device, clip ? &*clip : nullptr);
        clipped = clip.has_value();
        SDL_RenderCopy(&_device, texture, &source, &target);
    }
    if (clipped) SDL_RenderSetClipRect(&_device, nullptr);
    SDL_RenderPresent(&_device);
}

}  // namespace vialto::bench
