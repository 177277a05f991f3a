#pragma once

#include <string>

#include "engine/render/sprite.hpp"
#include "game/data/render_assets.hpp"

namespace vialto {
class Backdrop;
}

namespace vialto::game {

/// Finds the board's pictures for the skins that the player has selected. The puzzle loads what `Get...Name` names,
/// through `LoadManager`, and hands it over. Main thread only.
class RenderSettings {
public:
    /// Once a launch. Loads nothing, and logs an error, if `renderAssets` is null or lacks a kind.
    static void LoadSpriteAssets(const RenderAssets* renderAssets);

    /// The selected skins.
    static int BottleSkin();
    static int BallSkin();
    static int BackSkin();

    /// The skins whose pictures have been handed over; 0 at first.
    static int InUseBottleSkin();
    static int InUseBallSkin();
    static int InUseBackSkin();

    /// The addresses of the selected skins; empty for one that the catalog lacks.
    static std::string GetBottleName();
    static std::string GetBallName();
    static std::string GetBackgroundName();

    /// Each takes the selected skin into use and releases the picture or atlas that it replaces.
    static void SetBottleAtlas(SpriteAtlasRef atlas);
    static void SetBallAtlas(SpriteAtlasRef atlas);
    static void SetBackground(Backdrop& image, SpriteRef texture);

    // Both give null unless skin `index` is in the catalog and its atlas is the one in use.

    /// Throws as `BallAsset::GetSpriteIndex` does.
    static SpriteRef GetBall(int index, BallColor color);
    /// `part` is 0 for a whole tube of one slot, 1 to 3 for bottom, middle and top, and 4 for the ornament.
    static SpriteRef GetBottleSprite(int index, int part);
};

}  // namespace vialto::game
