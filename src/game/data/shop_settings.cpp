/*
 * Copies the loaded skins into one catalog for the process and answers lookups from it.
 * `LoadShopAssets` adds the items, sorts the level-locked ones and only then applies the upgrade
 * rule, and that order matters. The pointers handed out lead into the catalog's map, so they show
 * later changes to an item.
 */
#include "game/data/shop_settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "base/log.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game {
namespace {

struct Catalog {
    void Add(const ShopAsset& item) {
        // The copy is kept as a plain `ShopAsset`. An existing key leaves the map as it was and
        // gives `isNew` false.
        const auto [added, isNew] = items.emplace(std::pair(item.ItemType(), item.index), item);
        if (!isNew)
            throw std::logic_error(fmt::format("The shop already has {} {}.", EnumName(item.ItemType()), item.index));
        // A map does not move its elements when it grows, so this pointer stays valid as more
        // items are added.
        if (item.firstLock == ShopLockType::LevelLocking) levelLocked.push_back(&added->second);
    }

    ShopAsset* Find(ShopItemType kind, int index) {
        const auto found = items.find({kind, index});
        return found == items.end() ? nullptr : &found->second;
    }

    // Ordered by kind, then by number, which is what gives `GetItems` its ascending order.
    std::map<std::pair<ShopItemType, int>, ShopAsset> items;
    ShopSettings::Items levelLocked;
};

Catalog& TheCatalog() {
    static Immortal<Catalog> catalog;
    return *catalog;
}

}  // namespace

void ShopSettings::LoadShopAssets(const ShopAssets* shopAssets) {
    if (!shopAssets) {
        Log::Error("资源为空");
        return;
    }
    const auto& [bottles, backs, balls] = *shopAssets;
    // One empty kind rejects all three, before anything is added.
    if (bottles.empty() || backs.empty() || balls.empty()) {
        Log::Error("资源配置为空");
        return;
    }
    Catalog& catalog = TheCatalog();
    for (const ShopAsset& item : bottles) catalog.Add(item);
    for (const ShopAsset& item : backs) catalog.Add(item);
    for (const ShopAsset& item : balls) catalog.Add(item);
    // Stable, so items with the same unlock level stay in the order they were added: tubes,
    // themes, balls.
    std::ranges::stable_sort(catalog.levelLocked, {}, &ShopAsset::firstCondition);
    // Runs after the sort, so the exchange changes the conditions but not the order of the list.
    Check103Upgrade();
}

const ShopAsset* ShopSettings::GetItem(ShopItemType kind, int index) {
    return TheCatalog().Find(kind, index);
}

ShopSettings::Items ShopSettings::GetItems(ShopItemType kind) {
    Items items;
    for (const auto& [key, item] : TheCatalog().items) {
        if (item.ItemType() == kind) items.push_back(&item);
    }
    return items;
}

const ShopSettings::Items& ShopSettings::GetLevelConditionItems() {
    return TheCatalog().levelLocked;
}

/// Players who come from version 1.0.3 have the unlock levels of tube 6 and theme 2 exchanged during levels 11 to 20.
void ShopSettings::Check103Upgrade() {
    // Both bounds count from 0 and are inclusive: 10 is level 11 and 19 is level 20.
    constexpr int kFirstIndex = 10;
    constexpr int kLastIndex = 19;

    LogUtils::ApplicationLog("check 103 upgrade logic");
    if (!GameArchive::Instance().VersionConfig().VersionFrom103()) return;

    const int maxLevel = GameArchive::Instance().UserConfig().MaxNormalLevel();
    LogUtils::ApplicationLog(fmt::format("current level is {}", maxLevel + 1));
    ShopAsset* tube = TheCatalog().Find(ShopItemType::Tube, 6);
    ShopAsset* theme = TheCatalog().Find(ShopItemType::Theme, 2);
    if (maxLevel < kFirstIndex || maxLevel > kLastIndex || !tube || !theme) return;

    // Only the numbers are exchanged, in the catalog's own items, so lookups and the level-locked
    // list both see them. The kinds of lock stay as they are.
    std::swap(tube->firstCondition, theme->firstCondition);
    LogUtils::ApplicationLog(fmt::format("after swap, bottle_6 level is {}, back_2 level is {}", tube->firstCondition,
                                         theme->firstCondition));
}

}  // namespace vialto::game
