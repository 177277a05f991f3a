/*
 * Builds the start-up data from an asset folder: levels through their own loaders, skins from two
 * tab-separated catalogs. Each catalog row is handled on its own: its kind picks one of three
 * lists, a skin with a fresh index is appended there, and further columns fill it in. A bad cell
 * goes to `Reject`, which ends the read, so a caller gets whole catalogs or an exception.
 */
#include "game/data/game_assets.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/enum_names.hpp"
#include "base/tsv.hpp"

namespace vialto::game {
namespace {

ShopItemType ReadKind(const TsvRow& row) {
    // An unknown word becomes `Normal`, so it fails the same check as a literal "Normal". Callers
    // rely on getting Tube, Theme or Ball.
    const auto kind = ParseEnum<ShopItemType>(row.Text("kind")).value_or(ShopItemType::Normal);
    if (kind == ShopItemType::Normal) row.Reject("kind", "Tube, Theme or Ball");
    return kind;
}

/// Appends a skin with the row's number.
template <class Skin>
Skin& AddSkin(std::vector<Skin>& skins, const TsvRow& row) {
    const int index = row.Int("index", 1);
    // Looks only in this kind's list, so a tube 3 and a ball 3 can coexist. Runs before the
    // append, or the new skin would be among those searched.
    if (std::ranges::count(skins, index, &Skin::index) > 0) row.Reject("index", "a number not yet used by its kind");
    Skin& skin = skins.emplace_back();
    skin.index = index;
    // The reference holds only until the next append to the same list, so a row must be filled in
    // before the next one is read.
    return skin;
}

ShopAsset& AddShopItem(ShopAssets& shop, const TsvRow& row) {
    const ShopItemType kind = ReadKind(row);
    if (kind == ShopItemType::Tube) return AddSkin(shop.bottleAssets, row);
    if (kind == ShopItemType::Theme) return AddSkin(shop.backAssets, row);
    // Needs no test, since `ReadKind` lets only balls get this far.
    return AddSkin(shop.ballAssets, row);
}

ShopLockType ReadLock(const TsvRow& row, std::string_view column) {
    const auto lock = ParseEnum<ShopLockType>(row.Text(column));
    // Must not return: the next line dereferences the optional.
    if (!lock) row.Reject(column, "a kind of lock, such as NoneLock");
    return *lock;
}

void ReadColors(BallAsset& skin, const TsvRow& row) {
    for (const char letter : row.Text("keyData")) skin.Add(BallColorExtension::CharToColor(letter));
    // The emptiness test is needed because `all_of` is true for an empty list.
    if (skin.keyData.empty() || !std::ranges::all_of(skin.keyData, BallColorExtension::IsColor)) {
        row.Reject("keyData", "colour letters from a to m");
    }
}

}  // namespace

GameAssets GameAssets::Load(const Path& folder) {
    return {
        .levelAssets_B = LevelAssets::Load(folder / "levels"),
        .dynamicLevelAssets = DynamicLevelAssets::Load(folder / "levels/difficulty"),
        .renderAssets = ReadRenderAssets(folder / "catalog/render.tsv"),
        .shopAssets = ReadShopAssets(folder / "catalog/shop.tsv"),
    };
}

RenderAssets ReadRenderAssets(const Path& file) {
    RenderAssets assets;
    ReadTsv(file, {"kind", "index", "keyData"}, [&](const TsvRow& row) {
        const ShopItemType kind = ReadKind(row);
        if (kind == ShopItemType::Tube) AddSkin(assets.bottleAssets, row);
        if (kind == ShopItemType::Theme) AddSkin(assets.backAssets, row);
        // `keyData` is read for balls alone; in a tube or theme row it is ignored.
        if (kind == ShopItemType::Ball) ReadColors(AddSkin(assets.ballAssets, row), row);
    });
    return assets;
}

ShopAssets ReadShopAssets(const Path& file) {
    ShopAssets assets;
    ReadTsv(file, {"kind", "index", "order", "firstLock", "firstCondition", "secondLock", "secondCondition"},
            [&](const TsvRow& row) {
                ShopAsset& item = AddShopItem(assets, row);
                item.order = row.Int("order");
                item.firstLock = ReadLock(row, "firstLock");
                item.firstCondition = row.Int("firstCondition");
                item.secondLock = ReadLock(row, "secondLock");
                item.secondCondition = row.Int("secondCondition");
            });
    return assets;
}

}  // namespace vialto::game
