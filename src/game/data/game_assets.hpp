#pragma once

#include "base/files.hpp"
#include "game/data/render_assets.hpp"
#include "game/data/shop_asset.hpp"
#include "game/levels/level_assets.hpp"

namespace vialto::game {

/// All authored data, as start-up hands it to the catalogs.
struct GameAssets {
    /// Reads `levels/` and `catalog/` of an asset folder. Touches no shared state, so a worker may do it. Throws
    /// `FileError`, or `DataFileError` with the file and line of a malformed record.
    static GameAssets Load(const Path& folder = Files::ProgramFolder() / "assets");

    LevelAssets levelAssets_A;  ///< A spare list that is never played; none is shipped.
    LevelAssets levelAssets_B;
    DynamicLevelAssets dynamicLevelAssets;
    RenderAssets renderAssets;
    ShopAssets shopAssets;
};

/// The two catalog files. Both throw as `GameAssets::Load` does.
RenderAssets ReadRenderAssets(const Path& file);
ShopAssets ReadShopAssets(const Path& file);

}  // namespace vialto::game
