/*
 * Holds the loaded levels and the player's position in one static catalog, and decides which level
 * an index really yields. A normal index inside the list passes through the authored level, the
 * experiment and the difficulty override; one past the end gets a recoloured template. Both, like
 * special levels, go through `HandOut` before they are returned. `LoadLevelAssets` has to run
 * first, because until then the lists are empty and the highest level is 0. The highest and last
 * arrived levels are stored in the profile, while the current positions last only for the run.
 */
#include "game/data/level_settings.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/simple_level_exp_manager.hpp"
#include "game/levels/collection_util.hpp"

namespace vialto::game {
namespace {

constexpr int kFirstTemplate = 1000;
constexpr int kTemplateCount = 1000;

struct Catalog {
    LevelAssets levels;
    // An index, copied from the profile at loading. Change it through `SetMaxNormalLevel`, or the
    // two drift apart.
    int maxNormalLevel = 0;
    int currentNormalLevel = 0;
    int currentSpecialLevel = 0;
};

Catalog& TheCatalog() {
    static Immortal<Catalog> catalog;
    return *catalog;
}

UserConfig& User() {
    return GameArchive::Instance().UserConfig();
}

NormalLevel HandOut(NormalLevel level) {
    // Records a copy, so a caller may alter its level without changing what was recorded.
    DynamicLevelManager::Instance().LevelConfig().NormalLevel = level;
    return level;
}

NormalLevel AuthoredOrReplacement(int index) {
    const NormalLevel& authored = TheCatalog().levels.NormalLevels.at(index);
    // The experiment's answer comes first and the difficulty override second, so where both apply
    // the override wins.
    NormalLevel level = SimpleLevelExpManager::Instance().GetSimpleLevel(index, authored);

    DynamicLevelManager& difficulty = DynamicLevelManager::Instance();
    if (difficulty.NeedOverrideLevel(index)) {
        // Without a replacement the experiment's level stays, but still gets the two authored
        // fields below.
        if (const NormalLevel* replacement = difficulty.GetLevel(index)) level = *replacement;
        // A replacement is built for another place in the list. These two fields keep it posing as
        // the level the player asked for.
        level.isHideLevel = authored.isHideLevel;
        level.levelIndex = authored.levelIndex;
    }
    return level;
}

std::vector<BallColor> ColorsByFirstAppearance(const NormalLevel& level) {
    std::vector<BallColor> colors;
    for (const BottleData& bottle : level.bottles) {
        for (const BallData ball : bottle.balls) {
            if (std::ranges::count(colors, ball.color) == 0) colors.push_back(ball.color);
        }
    }
    return colors;
}

std::string ColorNames(const std::vector<BallColor>& colors) {
    std::string names;
    for (const BallColor color : colors) names += EnumName(color) + ", ";
    return names;
}

void ShuffleColors(NormalLevel& level, int seed) {
    // The order of first appearance depends on the level alone, so the same level and seed give
    // the same input to the shuffle.
    const std::vector<BallColor> colors = ColorsByFirstAppearance(level);
    std::vector<BallColor> shuffled = colors;
    CollectionUtil::Shuffle(shuffled, seed);
    for (BottleData& bottle : level.bottles) {
        // Renames colours one for one, so balls that matched still match and the puzzle itself is
        // unchanged. With red, blue, green shuffled to blue, green, red, every red ball turns
        // blue. The search can't fail, since `colors` was gathered from these same balls.
        for (BallData& ball : bottle.balls)
            ball.color = shuffled[std::ranges::find(colors, ball.color) - colors.begin()];
    }
    LogUtils::LevelLog(
        fmt::format("初始颜色合集如下\n{}\n\n洗牌后的颜色合集如下\n{}", ColorNames(colors), ColorNames(shuffled)));
}

}  // namespace

void LevelSettings::LoadLevelAssets(LevelAssets levelAssets) {
    TheCatalog().maxNormalLevel = User().MaxNormalLevel();
    TheCatalog().levels = std::move(levelAssets);
    LogUtils::DataLog(
        fmt::format("load level, maxNormalLevel is {}, level count is {}", MaxNormalLevel(), NormalLevelCount()));
}

int LevelSettings::NormalLevelCount() {
    return static_cast<int>(TheCatalog().levels.NormalLevels.size());
}

int LevelSettings::SpecialLevelCount() {
    return static_cast<int>(TheCatalog().levels.SpecialLevels.size());
}

int LevelSettings::MaxNormalLevel() {
    return TheCatalog().maxNormalLevel;
}

void LevelSettings::SetMaxNormalLevel(int index) {
    // The copy and the profile are written together, so later reads needn't go to the profile.
    TheCatalog().maxNormalLevel = index;
    User().SetMaxNormalLevel(index);
}

int LevelSettings::CurrentNormalLevel() {
    return TheCatalog().currentNormalLevel;
}

void LevelSettings::SetCurrentNormalLevel(int index) {
    TheCatalog().currentNormalLevel = index;
}

int LevelSettings::CurrentSpecialLevel() {
    return TheCatalog().currentSpecialLevel;
}

void LevelSettings::SetCurrentSpecialLevel(int index) {
    TheCatalog().currentSpecialLevel = index;
}

NormalLevel LevelSettings::GetNormalLevel(int index) {
    // A negative index also takes the first branch, where `at` throws `std::out_of_range`.
    return HandOut(index < NormalLevelCount() ? AuthoredOrReplacement(index) : RandomNormalLevel(index));
}

NormalLevel LevelSettings::RandomNormalLevel(int index) {
    // Templates repeat every 1000 indexes: index 3205 uses 1000 + 205 = 1205, and so does 4205.
    // Every index can be served only if the list has at least 2000 levels.
    const int templateIndex = kFirstTemplate + index % kTemplateCount;
    NormalLevel level = TheCatalog().levels.NormalLevels.at(templateIndex);
    level.levelIndex = index + 1;
    LogUtils::LevelLog(
        fmt::format("create random level, input index is {}, round is {}, levelIndex is {}, templateIndex is {}", index,
                    level.levelIndex / kTemplateCount - 5, level.levelIndex, templateIndex));
    // The seed is the level number, not the template's, so 3205 and 4205 share a layout but are
    // shuffled with different seeds, 3206 and 4206.
    ShuffleColors(level, level.levelIndex);
    return level;
}

std::optional<NormalLevel> LevelSettings::GetSpecialLevel(int index) {
    if (index >= SpecialLevelCount()) return std::nullopt;
    return HandOut(TheCatalog().levels.SpecialLevels.at(index).levelData);
}

bool LevelSettings::CheckFirstArrive(LevelMode mode) {
    // Compares a level number with an index, which is why equality counts as new. If level 5 was
    // the last reached, index 5 (level 6) gives 5 <= 5, a first arrival, while index 4 (level 5)
    // gives 5 <= 4, a repeat.
    return mode == LevelMode::Special ? User().LastArrivedSpecialLevel() <= CurrentSpecialLevel()
                                      : User().LastArrivedNormalLevel() <= CurrentNormalLevel();
}

void LevelSettings::UpdateFirstArrive(LevelMode mode, int levelNumber) {
    if (mode == LevelMode::Classic) User().SetLastArrivedNormalLevel(levelNumber);
    if (mode == LevelMode::Special) User().SetLastArrivedSpecialLevel(levelNumber);
}

void LevelSettings::TryAddMaxNormalLevel() {
    LogUtils::LevelLog("Try add max normal level index");
    // The last level there can be is played again and again.
    if (CurrentNormalLevel() != MaxNormalLevel() || MaxNormalLevel() >= UserConfig::kLastLevelIndex) return;
    // Reached only when the highest level was the one played, so replaying an older level unlocks
    // nothing. Call this before the current index moves on.
    SetMaxNormalLevel(CurrentNormalLevel() + 1);
    LogUtils::LevelLog(fmt::format("max level added to {}", MaxNormalLevel()));
}

bool LevelSettings::CheckSpecialLevel() {
    const std::vector<SpecialLevel>& levels = TheCatalog().levels.SpecialLevels;
    // `condition` is a level number, so index 9 opens the special level whose condition is 10. If
    // several share a condition, the first is taken. Like the unlocking, this needs the current
    // index still on the level just won.
    const auto opened = std::ranges::find(levels, CurrentNormalLevel() + 1, &SpecialLevel::condition);
    if (opened == levels.end()) return false;
    SetCurrentSpecialLevel(static_cast<int>(opened - levels.begin()));
    return true;
}

void LevelSettings::ToLast() {
    // Stops at the first level. The highest unlocked level stays as it is.
    SetCurrentNormalLevel(std::max(CurrentNormalLevel() - 1, 0));
}

void LevelSettings::DebugToNormalLevel(int index) {
    // A negative index would be stored, and no level could be built from it.
    SetMaxNormalLevel(std::clamp(index, 0, UserConfig::kLastLevelIndex));
    // Reads the limited value back, so the current and the highest level agree even if `index` was
    // out of range.
    SetCurrentNormalLevel(MaxNormalLevel());
}

void LevelSettings::DebugToSpecialLevel(int index) {
    // With an empty list the upper bound below would be -1, and `std::clamp` requires that it not
    // be less than the lower one.
    if (SpecialLevelCount() == 0) return;
    SetCurrentSpecialLevel(std::clamp(index, 0, SpecialLevelCount() - 1));
    // The reverse of `CheckSpecialLevel`: condition 10 puts the player on index 9, so winning
    // there opens a special level.
    DebugToNormalLevel(TheCatalog().levels.SpecialLevels[CurrentSpecialLevel()].condition - 1);
}

}  // namespace vialto::game
