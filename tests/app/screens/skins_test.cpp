/*
 * Checks the shipped skin data against the art and the rules that the game relies on. One test
 * puts on each shop item in turn on a live board and looks up the sprites it needs; the other goes
 * through the level locks and checks that each can become an offer.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/assets/assets.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/shop_settings.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/render_settings.hpp"
#include "game/ui/shop/skin_kind.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"

namespace vialto::test {
namespace {

using namespace game;

using ShippedSkins = ScreenTest;

bool HasSprite(const std::string& atlas, const std::string& sprite) {
    // The reference keeps the atlas loaded while the sprite is looked up; an atlas that fails to
    // load counts as a missing sprite.
    const SpriteAtlasRef loaded = Assets::Load<SpriteAtlas>(atlas);
    return loaded && loaded->GetSprite(sprite);
}

void ExpectPiecesOfTube(int index) {
    for (int part = 0; part < 4; ++part) EXPECT_TRUE(RenderSettings::GetBottleSprite(index, part)) << part;
    // The fifth piece is optional, and the check runs both ways: tubes 2, 4, 6 and 9 must have it
    // and the others must not.
    EXPECT_EQ(RenderSettings::GetBottleSprite(index, 4) != nullptr, (std::set{2, 4, 6, 9}.contains(index)));
}

void ExpectEveryColorOfBall(int index) {
    // Both ends are included, and the loop relies on the colors between Red and Gray having
    // consecutive values.
    for (auto color = static_cast<int>(BallColor::Red); color <= static_cast<int>(BallColor::Gray); ++color) {
        EXPECT_TRUE(RenderSettings::GetBall(index, static_cast<BallColor>(color))) << color;
    }
}

TEST_F(ShippedSkins, EveryOneInTheShopHasItsIconsAndCanBeWorn) {
    EnterLevel(3);
    for (const SkinKind& kind : kSkinKinds) {
        for (const ShopAsset* item : ShopSettings::GetItems(kind.type)) {
            SCOPED_TRACE(item->IconName());
            EXPECT_TRUE(HasSprite(kind.atlas, item->IconName()));
            GameArchive::Instance().ShopConfig().SetUsingSkin(kind.type, item->index);
            // The board is told to take up the new skin, and the frames that follow let its
            // sprites load before they are looked up.
            GameController::Instance()->ResetRender();
            RunFrames(5);
            if (kind.type == ShopItemType::Theme) EXPECT_EQ(RenderSettings::InUseBackSkin(), item->index);
            if (kind.type == ShopItemType::Ball) ExpectEveryColorOfBall(item->index);
            if (kind.type == ShopItemType::Tube) {
                ExpectPiecesOfTube(item->index);
                EXPECT_TRUE(HasSprite(item->BottleAtlasName(), item->BottleIcon()));
            }
        }
    }
}

TEST_F(ShippedSkins, EveryLevelLockLeadsToAnOfferThatCanBeTaken) {
    ShowHome(3);
    std::set<int> levels;
    for (const ShopAsset* item : ShopSettings::GetLevelConditionItems()) {
        // insert() reports false in second when the level is already in the set, which is how two
        // skins sharing a level are found.
        EXPECT_TRUE(levels.insert(item->firstCondition).second) << "A level offers only one skin: " << item->IconName();
        EXPECT_NE(item->secondLock, ShopLockType::PurchaseLocking) << item->IconName();
    }
    // The set is ordered, so rbegin() is the highest level with a lock.
    EXPECT_GE(*levels.rbegin(), 300);
}

}  // namespace
}  // namespace vialto::test
