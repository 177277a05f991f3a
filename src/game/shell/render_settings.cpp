/*
 * Keeps one shared state: a copy of the skin catalog, the bottle and ball atlases in use, and the
 * skin numbers they were handed over for. A caller asks for the address of the selected skin,
 * loads it, and passes the result to the matching setter, after which sprites can be looked up by
 * name. The selection is read afresh from the archive, so it can differ from the skin in use until
 * the setter has run.
 */
#include "game/shell/render_settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "engine/render/backdrop.hpp"
#include "game/data/game_archive.hpp"
#include "game/shell/load_manager.hpp"

namespace vialto::game {
namespace {

struct AtlasInUse {
    // Puts the new atlas in place first, then hands the old one back to LoadManager, so the state
    // doesn't point at an atlas that has been released.
    void Replace(SpriteAtlasRef loaded, int selectedSkin) {
        LoadManager::ReleasedSpriteAtlas(std::exchange(atlas, std::move(loaded)));
        skin = selectedSkin;
    }

    // Null until the first atlas has been handed over.
    SpriteRef Find(std::string_view prefix) const { return atlas ? atlas->FindByPrefix(prefix) : nullptr; }

    SpriteAtlasRef atlas;
    int skin = 0;
};

struct State {
    RenderAssets catalog;
    AtlasInUse bottles;
    AtlasInUse balls;
    int backSkin = 0;
};

State& TheState() {
    static Immortal<State> state;
    return *state;
}

// Matches the skin's own index field, not its place in the list. The pointer leads into the
// catalog, so it must not be kept across a call that replaces the catalog.
template <class Skin>
const Skin* FindSkin(const std::vector<Skin>& skins, int index) {
    const auto found = std::ranges::find(skins, index, &Skin::index);
    return found == skins.end() ? nullptr : &*found;
}

template <class Skin>
std::string Address(std::string_view prefix, const std::vector<Skin>& skins, int index) {
    return FindSkin(skins, index) ? fmt::format("{}{}", prefix, index) : "";
}

}  // namespace

void RenderSettings::LoadSpriteAssets(const RenderAssets* renderAssets) {
    if (!renderAssets) {
        Log::Error("资源为空");
    } else if (renderAssets->ballAssets.empty() || renderAssets->bottleAssets.empty() ||
               renderAssets->backAssets.empty()) {
        Log::Error("资源配置错误");
    } else {
        // A copy, so the caller's object need not outlive this call. After a rejected catalog the
        // state keeps what it had.
        TheState().catalog = *renderAssets;
    }
}

int RenderSettings::BottleSkin() {
    return GameArchive::Instance().ShopConfig().UsingBottleSkin();
}

int RenderSettings::BallSkin() {
    return GameArchive::Instance().ShopConfig().UsingBallSkin();
}

int RenderSettings::BackSkin() {
    return GameArchive::Instance().ShopConfig().UsingBackSkin();
}

int RenderSettings::InUseBottleSkin() {
    return TheState().bottles.skin;
}

int RenderSettings::InUseBallSkin() {
    return TheState().balls.skin;
}

int RenderSettings::InUseBackSkin() {
    return TheState().backSkin;
}

std::string RenderSettings::GetBottleName() {
    return Address("BottleAtlas_", TheState().catalog.bottleAssets, BottleSkin());
}

std::string RenderSettings::GetBallName() {
    return Address("BallAtlas_", TheState().catalog.ballAssets, BallSkin());
}

std::string RenderSettings::GetBackgroundName() {
    return Address("Ui_Game_Bg_", TheState().catalog.backAssets, BackSkin());
}

void RenderSettings::SetBottleAtlas(SpriteAtlasRef atlas) {
    // The skin recorded is the one selected at this moment, so the atlas passed in has to be the
    // one for the current selection. The same holds for the ball atlas and the background.
    TheState().bottles.Replace(std::move(atlas), BottleSkin());
}

void RenderSettings::SetBallAtlas(SpriteAtlasRef atlas) {
    TheState().balls.Replace(std::move(atlas), BallSkin());
}

void RenderSettings::SetBackground(Backdrop& image, SpriteRef texture) {
    // The old picture has to be read and released before SetSprite, because afterwards the image
    // no longer leads to it.
    LoadManager::ReleasedTexture(image.GetSprite());
    image.SetSprite(std::move(texture));
    image.SetTint({1, 1, 1, 1});
    TheState().backSkin = BackSkin();
}

SpriteRef RenderSettings::GetBall(int index, BallColor color) {
    const BallAsset* skin = FindSkin(TheState().catalog.ballAssets, index);
    if (!skin) return nullptr;
    // Skin 3 with sprite index 7 looks for "Ui_Game_3Ball_07". The name carries the skin number,
    // so an atlas of another skin has no match.
    return TheState().balls.Find(fmt::format("Ui_Game_{}Ball_{:02}", index, skin->GetSpriteIndex(color)));
}

SpriteRef RenderSettings::GetBottleSprite(int index, int part) {
    constexpr int kOrnament = 4;
    if (!FindSkin(TheState().catalog.bottleAssets, index)) return nullptr;
    // The sprites are numbered from the top piece down, with the ornament last.
    const int number = part == kOrnament ? kOrnament + 1 : kOrnament - part;
    // For skin 2, part 3 (top) gives 4 - 3 = 1 and "Ui_Game_Tube02_01", part 0 gives
    // "Ui_Game_Tube02_04", and the ornament, part 4, gives "Ui_Game_Tube02_05".
    return TheState().bottles.Find(fmt::format("Ui_Game_Tube{:02}_0{}", index, number));
}

}  // namespace vialto::game
