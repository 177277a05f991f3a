/*
 * Plays the home screen and the in-level display as a player would, by pressing named buttons and
 * letting frames run, and then reads back panels, texts, analytics events, stored files and raster
 * memory. A test first enters its screen through `ShowHome` or `EnterLevel`; the helpers after
 * that work on whatever is on show. Both fixtures are aliases of one class, so they differ only in
 * the suite name that their tests are listed under.
 */
#include <gmock/gmock.h>

#include <SDL.h>

#include "base/enum_names.hpp"
#include "base/workers.hpp"
#include "engine/render/raster_cache.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "framework/archive/archive_io.hpp"
#include "framework/archive/data_client.hpp"
#include "game/data/language_settings.hpp"
#include "game/shell/ads/ad_manager.hpp"
#include "game/shell/ui_manager.hpp"
#include "game/ui/home/home_controller.hpp"
#include "game/ui/hud/game_ui.hpp"
#include "localization/global_state.hpp"
#include "localization/local_language.hpp"
#include "support/faulty_disk.hpp"
#include "support/frames.hpp"
#include "support/screen_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

using HomeScreen = ScreenTest;
using Hud = ScreenTest;

TEST_F(HomeScreen, NamesTheNewestLevelAndLeavesOnlyBehindTheClosedCover) {
    ShowHome(8);
    EXPECT_THAT(ButtonNames(), UnorderedElementsAre("play", "settings", "shop"));
    EXPECT_TRUE(CanRead("Level 8"));
    EXPECT_TRUE(Ads().bannerShown);
    // The language changes while the screen is open, so its label has to follow without being
    // rebuilt by a new visit.
    localization::GlobalState::Instance().SetLocaleLanguage(localization::LocalLanguage::Russian);
    EXPECT_TRUE(CanRead("Уровень 8"));

    Press("play");
    // Between the press and the finished board the home panel is still there and still counts as
    // home, but a second press of the button must not be possible.
    EXPECT_FALSE(CanPress("play"));
    EXPECT_THAT(Panels(), ElementsAre(PanelType::Home));
    EXPECT_TRUE(AdManager::InHome);

    ASSERT_TRUE(BoardGetsReady());
    // The flag changes only with the board ready, and the whole passage has sent each of the two
    // events once.
    EXPECT_FALSE(AdManager::InHome);
    EXPECT_THAT(Sent("home_page"), SizeIs(1));
    EXPECT_THAT(Sent("home_play_click"), SizeIs(1));
}

TEST_F(HomeScreen, PlayStoresTheFirstArrivalAtALevelWithItsCountOrNotAtAll) {
    // Counted without being stored as reached, the next launch would count the level's first arrival again.
    ShowHome(3);
    // Workers may still be writing. The file is read only once they are idle, here and after each
    // later step.
    Workers::WaitIdle();
    // Reads a number from the archive's file and not from memory, since the test is about what the
    // next launch would find. A missing file or key counts as 0; a record that holds another type
    // than `int32_t` makes `std::get` throw.
    const auto stored = [this](const std::string& archive, const std::string& key) {
        const auto image = Files::ReadIfExists(DataFolder() / "Preferences" / (archive + ".prefs"));
        const auto records = nimbra::DataClient::Bytes2FileHandle(image.value_or("")).dataFromFile;
        const auto found = records.find(key);
        return found == records.end() ? 0 : std::get<int32_t>(found->second.data);
    };
    // Level 3 is on show but hasn't been entered, so the last stored arrival is 2 and nothing has
    // been counted.
    ASSERT_EQ(stored("key_user_config", "key_arrived_normal_level"), 2);
    ASSERT_EQ(stored("key_analysis_prefs_level", "key_cumulate_level"), 0);

    // Only the archive with the arrival is refused. The count lives in another one that could be
    // written, so its staying at 0 below shows that it waits for the arrival.
    Files::Use(std::make_shared<RefusesWritesTo>("key_user_config"));
    Press("play");
    // Goes on at whichever of the two buttons can be pressed first.
    ASSERT_TRUE(RunUntil([] { return CanPress("undo") || CanPress("later"); }));
    Workers::WaitIdle();
    EXPECT_EQ(stored("key_user_config", "key_arrived_normal_level"), 2);
    EXPECT_EQ(stored("key_analysis_prefs_level", "key_cumulate_level"), 0);

    // With the faulty disk gone, the owed write is tried again and both values land together: the
    // arrival goes from 2 to 3 and the count from 0 to 3.
    Files::Use(nullptr);
    nimbra::ArchiveIo::RetryOwed();
    Workers::WaitIdle();
    EXPECT_EQ(stored("key_user_config", "key_arrived_normal_level"), 3);
    // The count starts from the levels passed before it was kept.
    EXPECT_EQ(stored("key_analysis_prefs_level", "key_cumulate_level"), 3);
}

TEST_F(HomeScreen, IsSilentOnlyWhileOneOfItsDialogsIsOpen) {
    ShowHome(8);
    for (const char* button : {"settings", "shop"}) {
        Press(button);
        // Gives the dialog time to open before the mask is read.
        RunFor(500ms);
        EXPECT_EQ(HomeController::AudioMask, 1) << button;
        Press("close");
        EXPECT_EQ(HomeController::AudioMask, 0) << button;
    }
}

TEST_F(HomeScreen, APanelIsAllButInvisibleAndTakesNoTapUntilItShowsAndEndsItsEntranceThere) {
    ShowHome(8);
    UIManager& ui = UIManager::Instance();
    for (const PanelType type : {PanelType::SkinShop_New, PanelType::Setting}) {
        // Opens the panel once in the ordinary way, just to learn where its close button comes to
        // rest. The taps further down need that place while the button can't yet be found by name.
        Open(type);
        const Vec2 close = PlaceOf("close");
        ui.Pop();
        RunFor(1s);

        BasePanel* made = nullptr;
        bool entered = false;
        // The first callback hands over the panel once it is made, the second tells of the end of
        // its entrance. The checks below lie between the two.
        ui.PushPanel(type, false, [&](BasePanel& panel) { made = &panel; }, [&](BasePanel&) { entered = true; });
        // Steps by single frames, so that the loop ends on the very frame that made the panel, and
        // gives up after 60.
        for (int frame = 0; frame < 60 && !made; ++frame) RunFrames(1);
        ASSERT_NE(made, nullptr) << EnumName(type);
        // The frame that made it has drawn it, so that its rasters are on their way.
        EXPECT_FLOAT_EQ(made->Group().Alpha(), 1.0f / 255) << EnumName(type);
        EXPECT_FALSE(entered) << EnumName(type);
        // Unseen, it can't be closed, nor anything below it pressed.
        int taps = 0;
        // The limit of 20 keeps a panel that never finishes preparing from hanging the test.
        for (; made->IsPreparing() && taps < 20; ++taps) {
            EXPECT_THAT(ButtonNames(), IsEmpty()) << EnumName(type);
            Tap(close);
        }
        // Without a single round of the loop, the checks inside it would have passed unseen.
        EXPECT_GT(taps, 0) << EnumName(type);
        EXPECT_THAT(Panels(), ElementsAre(PanelType::Home, type));
        EXPECT_FALSE(made->IsLeaving()) << EnumName(type);

        RunFor(1s);
        EXPECT_FLOAT_EQ(made->Group().Alpha(), 1) << EnumName(type);
        EXPECT_FALSE(made->IsPreparing()) << EnumName(type);
        EXPECT_TRUE(entered) << EnumName(type);
        // The same tap at the same place now closes the panel, which shows that the earlier ones
        // were well aimed and were ignored.
        Tap(close);
        RunFor(1s);
        EXPECT_THAT(Panels(), ElementsAre(PanelType::Home)) << EnumName(type);
    }
}

TEST_F(HomeScreen, ItsDialogsKeepAllRastersWithinTheBudgetAndGiveBackWhatTheyHeldOnceClosed) {
    ShowHome(8);
    const glm::ivec2 size(Screen::Size());
    // Declared before the renderer that draws into it, so that it is freed after the renderer is
    // destroyed.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface);
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()), surface.get());
    // The width is widened first, so that the product is computed in 64 bits.
    const int64_t budget = RasterCache::Budget(static_cast<int64_t>(size.x) * size.y);
    // Checks the budget after every frame, as a peak between two steps would otherwise go
    // unnoticed. A failed `ASSERT_LE` leaves only this lambda, not the test.
    const auto draw = [&](int64_t frames) {
        for (int64_t frame = 0; frame < frames; ++frame) {
            RunFrames();
            renderer.DrawFrame();
            ASSERT_LE(RasterCache::HeldBytes(), budget);
        }
    };
    // The same wait follows the closing of the dialogs below, so that both measurements are taken
    // after an equally long rest.
    draw(RasterCache::kFramesUnseen + 10);
    const int64_t home = RasterCache::HeldBytes();
    ASSERT_GT(home, 0);
    // The settings, the language list over them, and the shop, which covers the home screen.
    for (const std::vector<std::string>& buttons :
         {std::vector<std::string>{"settings", "language"}, std::vector<std::string>{"settings", "shop"}}) {
        for (const std::string& button : buttons) {
            Press(button);
            draw(90);
        }
        const int64_t open = RasterCache::HeldBytes();
        EXPECT_GT(open, home) << buttons.back();
        // Closes however many panels are left. The shop takes the place of the settings, so two
        // presses needn't have left two panels.
        while (Panels().size() > 1) {
            Press("close");
            draw(30);
        }
        draw(RasterCache::kFramesUnseen + 10);
        // The home screen's own, which it kept under the shop, and no more.
        EXPECT_LE(RasterCache::HeldBytes(), home + home / 10) << buttons.back();
        // The lower bound catches a home screen that lost its own rasters under the shop. If it
        // held 1,000 bytes at first, 900 to 1,100 pass.
        EXPECT_GE(RasterCache::HeldBytes(), home - home / 10) << buttons.back();
    }
}

TEST_F(Hud, TheSpecialLevelsTitleStaysOnOneLineAtNearlyItsSizeInEveryLanguage) {
    EnterLevel(8);
    GameUI& hud = *SceneObject::Root().GetInChildren<GameUI>();
    hud.ChangeTopLevel(LevelMode::Special, 7);
    for (const auto language : localization::LocaleConfig::Supports) {
        localization::GlobalState::Instance().SetLocaleLanguage(language);
        RunFrames(1);
        // Looks the title up in the language just set, and then finds the label by that text.
        const std::string title = LanguageSettings::GetLocalContent("General_Text_SpecialLevel");
        const auto labels = hud.Object().GetAllInChildren<Label>();
        const auto shown = std::ranges::find(labels, title, &Label::Text);
        // Also keeps the checks below from dereferencing the end iterator.
        ASSERT_NE(shown, labels.end()) << title;
        EXPECT_EQ((*shown)->Layout().LineCount(), 1) << title;
        EXPECT_FALSE((*shown)->Overflows()) << title;
        // The layout may shrink the text a little to fit: a style size of 40 allows 34 and no
        // less.
        EXPECT_GE((*shown)->Layout().FontSize(), 0.85f * (*shown)->Style().size) << title;
    }
}

TEST_F(Hud, APropShowsItsCountOrTheVideoMarkAndTheLastTubeGreysItsButton) {
    EnterLevel(8);
    GameUI& hud = *SceneObject::Root().GetInChildren<GameUI>();
    const auto shows = [](SceneObject& button, const char* mark) { return button.Find(mark)->IsActive(); };
    SceneObject& tube = *GameUI::TubeLocation();

    struct Case {
        int count;
        int limit;
        bool number;
        bool video;
    };
    // A count above 0 shows as a number, even where more tubes are allowed (2 of 1). The video
    // mark needs a count of 0 and a limit above 0 (0 of 4). A limit of 0 greys the button whatever
    // the count is.
    for (const auto [count, limit, number, video] :
         {Case{0, 0, false, false}, {0, 4, false, true}, {2, 0, true, false}, {2, 1, true, false}}) {
        SCOPED_TRACE(testing::Message() << count << " of " << limit);
        hud.ChangeTubeButtonState(count, limit);
        EXPECT_EQ(shows(tube, "Face/Badge"), number);
        EXPECT_EQ(shows(tube, "Face/AdBadge"), video);
        EXPECT_EQ(CanPress("add_tube"), limit > 0);
        EXPECT_EQ(tube.Get<kit::PushButton>()->IsGray(), limit == 0);
    }

    // Checked before the change as well, so that the mark seen afterwards is due to the count of
    // 0.
    EXPECT_FALSE(shows(*GameUI::UndoLocation(), "Face/AdBadge"));
    hud.ChangeRevokeButtonState(0);
    EXPECT_TRUE(shows(*GameUI::UndoLocation(), "Face/AdBadge"));
    EXPECT_TRUE(CanRead("0"));
}

}  // namespace
}  // namespace vialto::test
