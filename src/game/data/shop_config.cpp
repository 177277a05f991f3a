/*
 * Stores the skin in use and the skins owned as integers in one preference archive. `KindOf` maps
 * a kind to its keys, analytics name and event, and the other methods look these up there, so a
 * new kind needs a case in it. A change of skin is reported, stored, raised to the listeners and
 * then summed up as a user property.
 */
#include "game/data/shop_config.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "framework/archive/preference_archive.hpp"
#include "game/data/analysis_manager.hpp"

namespace vialto::game {
namespace {

struct Kind {
    std::string usingKey;
    std::string ownedKeyPrefix;
    std::string analyticsName;
    // A pointer to member names the event without needing an object; `OnChanged` applies it to its
    // own instance.
    Event<int> ShopConfig::* changed;
};

Kind KindOf(ShopItemType kind) {
    switch (kind) {
        case ShopItemType::Tube:
            return {"key_using_bottle", "key_owned_bottle", "tube", &ShopConfig::OnBottleChanged};
        case ShopItemType::Theme:
            return {"key_using_back", "key_owned_back", "theme", &ShopConfig::OnBackChanged};
        case ShopItemType::Ball:
            return {"key_using_ball", "key_owned_ball", "ball", &ShopConfig::OnBallChanged};
        case ShopItemType::Normal:
            break;
    }
    throw std::invalid_argument("A skin is a tube, a theme or a ball.");
}

std::string OwnedKey(ShopItemType kind, int index) {
    // Tube 6 gives `key_owned_bottle_6`. Another format would make skins already owned read as
    // locked.
    return fmt::format("{}_{}", KindOf(kind).ownedKeyPrefix, index);
}

}  // namespace

ShopConfig::ShopConfig() : StoredConfig("key_shop_config") {}

int ShopConfig::UsingSkin(ShopItemType kind) const {
    return ReadCount(KindOf(kind).usingKey, 0);  // Skin numbers are positive: anything less is none.
}

void ShopConfig::SetUsingSkin(ShopItemType kind, int index) {
    const int before = UsingSkin(kind);
    // Choosing the skin already in use stores, reports and raises nothing.
    if (index == before) return;

    const std::string name = KindOf(kind).analyticsName;
    AnalysisManager::SendNormalEvent(name + "_change_success", {{name + "_before", std::to_string(before)},
                                                                {name + "_after", std::to_string(index)}});
    // Stored before the event is raised, so a listener that calls `UsingSkin` reads the new
    // number.
    WriteKey<int>(KindOf(kind).usingKey, index);
    OnChanged(kind).Raise(index);
    AnalysisManager::SetUserProperty("skin_mode",
                                     fmt::format("{},{},{}", UsingBottleSkin(), UsingBackSkin(), UsingBallSkin()));
}

bool ShopConfig::IsUnlock(ShopItemType kind, int index) const {
    // An absent key reads as 0, which means locked.
    return ReadKey<int>(OwnedKey(kind, index), 0) == 1;
}

void ShopConfig::Unlock(ShopItemType kind, int index) {
    WriteKey<int>(OwnedKey(kind, index), 1);
}

Event<int>& ShopConfig::OnChanged(ShopItemType kind) {
    return this->*KindOf(kind).changed;
}

}  // namespace vialto::game
