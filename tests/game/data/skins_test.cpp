/*
 * Checks the skin shop and the sprites behind it. A tab-separated catalog is read into ShopAssets
 * or RenderAssets, these are loaded into ShopSettings and RenderSettings, and the skin chosen in
 * ShopConfig decides which atlas name RenderSettings gives. An atlas has to be loaded and handed
 * over before its sprites can be found. Several tests use a small catalog written to disk, and the
 * last one walks through the game's own assets.
 */
#include <gmock/gmock.h>

#include "base/tsv.hpp"
#include "engine/render/backdrop.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/game_assets.hpp"
#include "game/data/shop_settings.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/render_settings.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr char kShopHeader[] = "kind\tindex\torder\tfirstLock\tfirstCondition\tsecondLock\tsecondCondition\n";

class Skins : public test::GameDataTest {
protected:
    static ShopConfig& Owned() { return GameArchive::Instance().ShopConfig(); }

    Path Write(const std::string& content) {
        Files::System().Write(DataFolder() / "catalog.tsv", content);
        return DataFolder() / "catalog.tsv";
    }

    // The balls stand as 12 and 3 and the unlock levels as 20, 15 and 10, so a list left in file
    // order would fail the sorting test.
    ShopAssets SmallShop() {
        return ReadShopAssets(Write(std::string(kShopHeader) + "Tube\t6\t1\tLevelLocking\t20\tNoneLock\t0\n"
                                                               "Ball\t12\t1\tNoneLock\t0\tPurchaseLocking\t300\n"
                                                               "Ball\t3\t2\tLevelLocking\t15\tAdLocking\t0\n"
                                                               "Theme\t2\t1\tLevelLocking\t10\tNoneLock\t0\n"));
    }

    static std::vector<std::string> Icons(const ShopSettings::Items& items) {
        std::vector<std::string> icons;
        for (const ShopAsset* item : items) icons.push_back(item->IconName());
        return icons;
    }
};

TEST_F(Skins, SelectingAnotherSkinIsAnnounced) {
    // These two choices come before the listener, so it does not hear them, but they are still
    // reported, the ball as a change from 0 to 1.
    Owned().SetUsingBottleSkin(2);
    Owned().SetUsingBallSkin(1);
    std::vector<int> heard;
    const Subscription listener =
        Owned().OnBallChanged.Subscribe([&](int) { heard.push_back(Owned().UsingBallSkin()); });

    Owned().SetUsingBackSkin(3);
    Owned().SetUsingBallSkin(4);
    // Choosing the skin already in use is silent: no second call and no second report.
    Owned().SetUsingBallSkin(4);

    EXPECT_THAT(heard, ElementsAre(4));
    EXPECT_EQ(Analytics().properties["skin_mode"], "2,3,4");
    EXPECT_EQ(Json(Analytics().Sent("ball_change_success")),
              Json::parse(R"([{"ball_before": "0", "ball_after": "1"}, {"ball_before": "1", "ball_after": "4"}])"));
    EXPECT_EQ(Analytics().Sent("theme_change_success").at(0)["theme_after"], "3");
    EXPECT_EQ(Analytics().Sent("tube_change_success").at(0)["tube_after"], "2");
}

TEST_F(Skins, TheShopSortsByNumberAndByUnlockLevel) {
    const ShopAssets shop = SmallShop();
    ShopSettings::LoadShopAssets(&shop);

    // Sorted by index: 3 comes before 12 although its order column is the larger.
    EXPECT_THAT(Icons(ShopSettings::GetBalls()), ElementsAre("Ui_Shop_Ball03", "Ui_Shop_Ball12"));
    // Sorted by first condition, 10, 15 and 20. Ball 12 has no first lock and is left out.
    EXPECT_THAT(Icons(ShopSettings::GetLevelConditionItems()),
                ElementsAre("Ui_Shop_Theme02", "Ui_Shop_Ball03", "Ui_Shop_Tube06"));
    EXPECT_EQ(ShopSettings::GetBall(12)->secondCondition, 300);
    EXPECT_EQ(ShopSettings::GetBottle(12), nullptr);
    EXPECT_THROW(ShopSettings::LoadShopAssets(&shop), std::logic_error);
}

TEST_F(Skins, AnIncompleteCatalogLoadsNothing) {
    ShopAssets shop = SmallShop();
    shop.ballAssets.clear();
    const RenderAssets render{.bottleAssets = {{1}}};
    // A failed load does not count as a load: the second call reaches its own check instead of
    // throwing as a repeated load does.
    ShopSettings::LoadShopAssets(nullptr);
    ShopSettings::LoadShopAssets(&shop);
    RenderSettings::LoadSpriteAssets(&render);
    Owned().SetUsingBottleSkin(1);

    EXPECT_THAT(GameLog(), ElementsAre("资源为空", "资源配置为空", "资源配置错误"));
    EXPECT_THAT(ShopSettings::GetBottles(), testing::IsEmpty());
    EXPECT_EQ(RenderSettings::GetBottleName(), "");
}

struct Upgrade {
    bool from103;
    int maxLevel;
    bool swaps;
};

class SkinsAfterUpgrade : public Skins, public testing::WithParamInterface<Upgrade> {};

TEST_P(SkinsAfterUpgrade, TwoUnlockLevelsChangePlaces) {
    GameArchive::Instance().VersionConfig().SetVersionFrom103(GetParam().from103);
    GameArchive::Instance().UserConfig().SetMaxNormalLevel(GetParam().maxLevel);
    const ShopAssets shop = SmallShop();
    ShopSettings::LoadShopAssets(&shop);

    EXPECT_EQ(std::pair(ShopSettings::GetBottle(6)->firstCondition, ShopSettings::GetBackground(2)->firstCondition),
              GetParam().swaps ? std::pair(10, 20) : std::pair(20, 10));
}

// The swap needs the flag and a highest level from 10 to 19, the span between the two unlock
// levels. 9 and 20 test the edges from outside, and the last case lies inside the span but lacks
// the flag.
INSTANTIATE_TEST_SUITE_P(, SkinsAfterUpgrade,
                         testing::Values(Upgrade{true, 9, false}, Upgrade{true, 10, true}, Upgrade{true, 19, true},
                                         Upgrade{true, 20, false}, Upgrade{false, 15, false}));

TEST_F(Skins, AMalformedCatalogNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"Hat\t2\t1\tNoneLock\t0\tNoneLock\t0", "kind"},
        {"Tube\t1\t2\tNoneLock\t0\tNoneLock\t0", "index"},
        {"Tube\t0\t2\tNoneLock\t0\tNoneLock\t0", "index"},
        {"Tube\t2\t2\tPadlock\t0\tNoneLock\t0", "firstLock"},
        {"Tube\t2\t2\tNoneLock\t0\tPurchaseLocking\t-5", "secondCondition"},
    };
    const std::string start = std::string(kShopHeader) + "Tube\t1\t1\tNoneLock\t0\tNoneLock\t0\n";
    for (const auto& [record, column] : cases) {
        EXPECT_THAT([&] { ReadShopAssets(Write(start + record)); },
                    ThrowsMessage<DataFileError>(HasSubstr(std::string("catalog.tsv:3: ") + column)));
    }
    EXPECT_THAT([&] { ReadRenderAssets(Write("kind\tindex\tkeyData\nBall\t1\tabz")); },
                ThrowsMessage<DataFileError>(HasSubstr("catalog.tsv:2: keyData")));
}

TEST_F(Skins, SpritesAreFoundByColourAndPart) {
    // Red is second in the colour list of ball 3, hence sprite 02 below. Pink is not in the list
    // and throws, while a missing atlas or a skin that is not loaded gives null.
    const RenderAssets render{{{3, {BallColor::Green, BallColor::Red}}}, {{2}}, {{1}}};
    RenderSettings::LoadSpriteAssets(&render);
    Owned().SetUsingBallSkin(3);
    Owned().SetUsingBottleSkin(2);
    EXPECT_EQ(RenderSettings::GetBall(3, BallColor::Red), nullptr) << "no atlas yet";

    RenderSettings::SetBallAtlas(test::Finish(LoadManager::LoadSpriteAtlasAsync(RenderSettings::GetBallName())));
    RenderSettings::SetBottleAtlas(test::Finish(LoadManager::LoadSpriteAtlasAsync(RenderSettings::GetBottleName())));

    EXPECT_EQ(std::pair(RenderSettings::InUseBallSkin(), RenderSettings::InUseBottleSkin()), std::pair(3, 2));
    EXPECT_EQ(RenderSettings::GetBall(3, BallColor::Red)->Name(), "Ui_Game_3Ball_02");
    EXPECT_THAT([] { RenderSettings::GetBall(3, BallColor::Pink); },
                ThrowsMessage<std::out_of_range>("Wrong ball render in index 3, color Pink"));
    // Parts 0 to 4 do not follow the numbers in the sprite names: part 0 is 04 and part 4 is 05.
    for (int part = 0; const char* name : {"04", "03", "02", "01", "05"}) {
        EXPECT_EQ(RenderSettings::GetBottleSprite(2, part++)->Name(), std::string("Ui_Game_Tube02_") + name);
    }
    EXPECT_EQ(RenderSettings::GetBottleSprite(1, 1), nullptr);
}

TEST_F(Skins, EverySkinOnSaleCanBeShownAndPlayed) {
    const GameAssets assets = GameAssets::Load();
    ShopSettings::LoadShopAssets(&assets.shopAssets);
    RenderSettings::LoadSpriteAssets(&assets.renderAssets);
    const auto atlas = [](const std::string& name) { return test::Finish(LoadManager::LoadSpriteAtlasAsync(name)); };
    const auto select = [&](const ShopAsset& item) {
        // The atlas names read afterwards depend on the skin in use, so each item is selected
        // first.
        Owned().SetUsingSkin(item.ItemType(), item.index);
        EXPECT_TRUE(atlas(item.AtlasName())->GetSprite(item.IconName())) << item.IconName();
    };

    for (const ShopAsset* tube : ShopSettings::GetBottles()) {
        select(*tube);
        EXPECT_TRUE(atlas(tube->BottleAtlasName())->GetSprite(tube->BottleIcon())) << tube->index;
        RenderSettings::SetBottleAtlas(atlas(RenderSettings::GetBottleName()));
        for (int part = 0; part < 4; ++part)
            EXPECT_TRUE(RenderSettings::GetBottleSprite(tube->index, part)) << tube->index;
    }
    for (const ShopAsset* ball : ShopSettings::GetBalls()) {
        select(*ball);
        RenderSettings::SetBallAtlas(atlas(RenderSettings::GetBallName()));
        for (char letter = 'a'; letter <= 'm'; ++letter) {
            EXPECT_TRUE(RenderSettings::GetBall(ball->index, BallColorExtension::CharToColor(letter))) << ball->index;
        }
    }
    Backdrop& backdrop = SceneObject::Create("Background").Add<Backdrop>();
    for (const ShopAsset* theme : ShopSettings::GetBackgrounds()) {
        select(*theme);
        RenderSettings::SetBackground(backdrop,
                                      test::Finish(LoadManager::LoadTextureAsync(RenderSettings::GetBackgroundName())));
        EXPECT_TRUE(backdrop.GetSprite()) << theme->index;
        EXPECT_EQ(RenderSettings::InUseBackSkin(), theme->index);
    }
    // Loops over empty lists would pass unnoticed. The last skin used of each kind having a number
    // above 1 shows that all three lists were walked.
    EXPECT_GT(
        std::min({RenderSettings::InUseBottleSkin(), RenderSettings::InUseBallSkin(), RenderSettings::InUseBackSkin()}),
        1);
}

}  // namespace
}  // namespace vialto::game
