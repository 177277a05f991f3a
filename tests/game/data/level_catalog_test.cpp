/*
 * Checks which level a player is given for a number, and how progress through normal and special
 * levels moves. Each test calls Load, which fills LevelSettings with authored and special levels
 * and DynamicLevelManager with one list per user group, and then asks LevelSettings. Each source
 * has its own colour, so the text of a tube tells where a level came from: 'a' is authored, 'b'
 * the Low list, 'c' the High list and 'e' special.
 */
#include <gmock/gmock.h>

#include "game/data/dynamic_level_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/level_settings.hpp"
#include "game/data/simple_level_exp_manager.hpp"
#include "game/levels/level_parser.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using LevelParser::ToText;
using nimbra::ExperimentGroup;

// Builds levels that differ only in their number, which runs from 1 to count while the vector
// index runs from 0.
std::vector<NormalLevel> Copies(int count, std::string_view text) {
    std::vector<NormalLevel> levels(count, LevelParser::ToNormal(text));
    for (int i = 0; i < count; ++i) levels[i].levelIndex = i + 1;
    return levels;
}

class LevelCatalog : public test::GameDataTest {
protected:
    void Load() {
        LevelAssets assets{.NormalLevels = Copies(2000, "['a']")};
        assets.NormalLevels[20].isHideLevel = true;
        // Unlike its neighbours this level has three tubes and three colours, so a recolouring of
        // it can be seen.
        assets.NormalLevels[1000] = {1001, true, 6, LevelParser::ToNormal("['cab','','bc']").bottles};
        const std::vector special = Copies(3, "['ee']");
        assets.SpecialLevels = {{5, special[0]}, {9, special[1]}, {9, special[2]}};
        SimpleLevelExpManager::Instance().Init();
        LevelSettings::LoadLevelAssets(std::move(assets));
        Difficulty().LoadLevelAssets(
            {{{UserGroupValue::Low, Copies(300, "['b']")}, {UserGroupValue::High, Copies(300, "['c']")}}});
    }

    static DynamicLevelManager& Difficulty() { return DynamicLevelManager::Instance(); }
    static void PutInGroup(UserGroupValue group) { GameArchive::Instance().DynamicArchive().SetUserGroupValue(group); }
    static std::string Tubes(int levelNumber) { return ToText(LevelSettings::GetNormalLevel(levelNumber - 1)); }
};

TEST_F(LevelCatalog, PastTheListATemplateIsRecolouredByItsNumber) {
    Load();
    // The seeds 2001 and 3001 turn the colours c, a, b into b, a, c and into b, c, a.
    const NormalLevel expected{2001, true, 6, LevelParser::ToNormal("['bac','','cb']").bottles};
    EXPECT_EQ(LevelSettings::GetNormalLevel(2000), expected);
    // With seed 3001, c becomes b, a becomes c and b becomes a, so 'cab' reads 'bca' and 'bc'
    // reads 'ab'. The empty tube prints as stars.
    EXPECT_EQ(Tubes(3001), "['bca','******','ab']");
    EXPECT_EQ(Tubes(1001), "['cab','******','bc']");
}

TEST_F(LevelCatalog, OnlyWinningTheHighestLevelUnlocksTheNext) {
    GameArchive::Instance().UserConfig().SetMaxNormalLevel(4);
    Load();
    // Level 3 lies below the highest, 4, and changes nothing. Winning 4 raises it to 5, and
    // winning 4 again leaves it there.
    for (const auto& [played, highest] : {std::pair(3, 4), std::pair(4, 5), std::pair(4, 5)}) {
        LevelSettings::SetCurrentNormalLevel(played);
        LevelSettings::TryAddMaxNormalLevel();
        EXPECT_EQ(LevelSettings::MaxNormalLevel(), highest);
        EXPECT_EQ(GameArchive::Instance().UserConfig().MaxNormalLevel(), highest);
    }
}

TEST_F(LevelCatalog, EachModeCountsItsOwnFirstArrivals) {
    Load();
    LevelSettings::UpdateFirstArrive(LevelMode::Classic, 1);
    EXPECT_FALSE(LevelSettings::CheckFirstArrive(LevelMode::Classic));
    EXPECT_TRUE(LevelSettings::CheckFirstArrive(LevelMode::Special));

    LevelSettings::SetCurrentNormalLevel(1);
    LevelSettings::UpdateFirstArrive(LevelMode::Special, 1);
    EXPECT_TRUE(LevelSettings::CheckFirstArrive(LevelMode::Classic));
    EXPECT_FALSE(LevelSettings::CheckFirstArrive(LevelMode::Special));
}

TEST_F(LevelCatalog, AWinOpensTheFirstSpecialLevelWithItsNumber) {
    Load();
    // The current level is an index from 0, so 8 means number 9, and 9 means number 10, which no
    // special level asks for.
    LevelSettings::SetCurrentNormalLevel(8);
    EXPECT_TRUE(LevelSettings::CheckSpecialLevel());
    LevelSettings::SetCurrentNormalLevel(9);
    EXPECT_FALSE(LevelSettings::CheckSpecialLevel());

    EXPECT_EQ(LevelSettings::CurrentSpecialLevelData().value().levelIndex, 2);
    EXPECT_EQ(LevelSettings::GetSpecialLevel(3), std::nullopt);
    // The lookup past the end has not replaced the config, which still shows an 'ee' level filled
    // up with stars to four places.
    EXPECT_EQ(Difficulty().LevelConfig().ToAnalysisStr(), "[ee**]");

    // A negative number ends at special level 0, and the progress becomes 4, one below the 5 that
    // this level asks for.
    LevelSettings::DebugToSpecialLevel(-7);
    EXPECT_EQ(std::pair(LevelSettings::CurrentSpecialLevel(), LevelSettings::MaxNormalLevel()), std::pair(0, 4));
}

TEST_F(LevelCatalog, GroupBOfTheLevelExperimentPlaysFiveOtherLevels) {
    Load();
    EXPECT_EQ(Tubes(314), "['a']");

    JoinExperiment("exp_level_6", ExperimentGroup::B);
    std::vector<NormalLevel> swapped;
    std::vector<std::pair<int, bool>> numbersAndHiding;
    // Stops before index 1000, whose template also has more than one tube and would pass for a
    // swapped level.
    for (int index = 0; index < 1000; ++index) {
        const NormalLevel level = LevelSettings::GetNormalLevel(index);
        if (level.bottles.size() == 1) continue;
        swapped.push_back(level);
        numbersAndHiding.emplace_back(level.levelIndex, level.isHideLevel);
        EXPECT_EQ(level.levelIndex, index + 1);
    }
    EXPECT_EQ(numbersAndHiding,
              (decltype(numbersAndHiding){{314, true}, {326, true}, {340, false}, {358, false}, {920, false}}));
    std::string report;
    EXPECT_TRUE(LevelParser::CheckLevel(swapped, report)) << report;
}

TEST_F(LevelCatalog, GroupBOfTheDifficultyExperimentPlaysItsListFrom21To300) {
    JoinExperiment("exp_dda_v7", ExperimentGroup::B);
    Load();
    EXPECT_EQ(Analytics().properties["lib_ad_abtest"], "exp7-B");

    PutInGroup(UserGroupValue::High);
    EXPECT_EQ(Tubes(20) + Tubes(21) + Tubes(300) + Tubes(301), "['a']['c']['c']['a']");
    EXPECT_TRUE(LevelSettings::GetNormalLevel(20).isHideLevel) << "hiding is the authored level's";
    EXPECT_EQ(Difficulty().LevelConfig().ToAnalysisStr(), "[c***]");

    // Low has a list of 'b' levels and still gets the authored one; the other two groups have no
    // list.
    for (const UserGroupValue group : {UserGroupValue::Low, UserGroupValue::Unknown, UserGroupValue::Mid}) {
        PutInGroup(group);
        EXPECT_EQ(Tubes(21), "['a']");
    }
}

TEST_F(LevelCatalog, OtherPlayersKeepTheAuthoredLevels) {
    JoinExperiment("exp_dda_v7", ExperimentGroup::C);
    Load();
    PutInGroup(UserGroupValue::High);
    EXPECT_EQ(Tubes(21), "['a']");
    // Group C leaves the letter out of the property.
    EXPECT_EQ(Analytics().properties["lib_ad_abtest"], "exp7-");
}

}  // namespace
}  // namespace vialto::game
