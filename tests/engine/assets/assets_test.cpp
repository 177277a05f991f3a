/*
 * Loads assets from a temporary folder and checks how they are shared, found and given up, and
 * what a failure leaves behind. Asynchronous loads are driven to their end with Finish; handle
 * counts, live coroutines and the root's children then show whether anything was left. Sprites
 * come from the small SVG files that the fixture writes.
 */
#include "engine/assets/assets.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/frames.hpp"
#include "support/temp_folder.hpp"

namespace vialto {
namespace {

using test::Finish;

struct Page final : Component {
    // Suspends at the load and writes the member on return, so the component may be destroyed
    // while the coroutine waits.
    Task<> Fill() { atlas = co_await Assets::LoadAsync<SpriteAtlas>("Icon_Atlas"); }

    SpriteAtlasRef atlas;
};

class AssetsTest : public testing::Test {
protected:
    AssetsTest() {
        Assets::SetFolder(_folder.Get());
        // b_02 is written before a_01, yet the atlas is expected to list its sprites by name.
        for (const char* file : {"art/coin.svg", "art/Icon_Atlas/b_02.svg", "art/Icon_Atlas/a_01.svg"}) {
            Files::WriteAtomically(_folder / file, R"(<svg viewBox="0 0 30 20" data-slice="1 2 3 4"/>)");
        }
    }

    test::TempFolder _folder;
};

TEST_F(AssetsTest, LoadsShareOneAssetUntilItsLastHandleGoes) {
    {
        const auto early = Assets::LoadAsync<Sprite>("Sprite/coin");
        const SpriteRef sprite = Assets::Load<Sprite>("coin");
        const auto late = Assets::LoadAsync<Sprite>("Sprite/coin");
        EXPECT_TRUE(late.IsRunning()) << "even a loaded asset never arrives inside the call";
        EXPECT_EQ(Finish(early), sprite);
        EXPECT_EQ(Finish(late), sprite);
        EXPECT_EQ(sprite->Size(), Vec2(30, 20));
        EXPECT_EQ(sprite->Border().bottom, 4);
        // One each for early, sprite and late: a finished task holds its result too.
        EXPECT_EQ(Assets::HandleCount<Sprite>("coin"), 3);
    }
    EXPECT_EQ(Assets::HandleCount<Sprite>("coin"), 0);
}

TEST_F(AssetsTest, MissingAndDamagedAssetsGiveNothing) {
    // Files that exist but end too soon: a tag never closed, and a WAV of four bytes.
    Files::WriteAtomically(_folder / "art/cut.svg", "<svg width=");
    Files::WriteAtomically(_folder / "sounds/cut.wav", "RIFF");
    EXPECT_EQ(Assets::Load<Sprite>("cut"), nullptr);
    EXPECT_EQ(Assets::Load<SpriteAtlas>("No_Atlas"), nullptr);
    EXPECT_EQ(Finish(Assets::LoadAsync<AudioClip>("Sound/cut")), nullptr);
    EXPECT_EQ(Finish(Assets::LoadAsync<TextAsset>("none.txt")), nullptr);
    EXPECT_EQ(Assets::Instantiate("Panel/None"), nullptr);
    EXPECT_THROW(Assets::ReadText("none.txt"), AssetError);
}

TEST_F(AssetsTest, DestroyingAnObjectInMidLoadLeavesNothing) {
    int built = 0;
    Assets::RegisterPrefab("Item/Row", [&](SceneObject&) { ++built; });
    auto& page = SceneObject::Create("Page").Add<Page>();
    page.Fill();
    const auto row = Assets::InstantiateAsync("Item/Row", &page.Object());
    // Both loads are still under way here: Fill waits for the atlas, and the row was asked for
    // with the page's object.
    page.Object().DestroyNow();

    EXPECT_FALSE(Finish(row));
    test::RunFrames(2);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(Assets::HandleCount<SpriteAtlas>("Icon_Atlas"), 0);
    EXPECT_EQ(LiveCoroutineCount(), 0);
}

TEST_F(AssetsTest, AnAtlasFindsItsSpritesByNameOrPrefix) {
    const SpriteAtlasRef atlas = Assets::Load<SpriteAtlas>("Icon_Atlas");
    EXPECT_EQ(atlas->GetSprite("a_01"), atlas->Sprites().front());
    EXPECT_EQ(atlas->FindByPrefix("b_"), atlas->Sprites().back());
    EXPECT_EQ(atlas->GetSprite("b_"), nullptr);
}

TEST_F(AssetsTest, APrefabThatThrowsLeavesNoObject) {
    Assets::RegisterPrefab("Panel/Broken", [](SceneObject&) { throw std::runtime_error("broken"); });
    EXPECT_THROW(Assets::Instantiate("Panel/Broken"), std::runtime_error);
    EXPECT_TRUE(SceneObject::Root().Children().empty());
}

}  // namespace
}  // namespace vialto
