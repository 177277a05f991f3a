/*
 * Drives the panel stack, toasts, coin and prop flights and the ad overlay through the one
 * UIManager, and judges the result by what a player could see or press: live button names, visible
 * texts, raycasts and scene objects. The fixture registers tiny prefabs under the paths the
 * manager loads from, so stacking and fading are tested without real dialogs. A push ends some
 * frames after its call, so tests run frames or time before they check; where a test leaves that
 * wait out, the gap itself is what it tests.
 */
#include <gmock/gmock.h>

#include "base/enum_names.hpp"
#include "engine/assets/assets.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/screen.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/kit/kit.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/data/ui_event_handler.hpp"
#include "game/shell/level_handler.hpp"
#include "game/shell/ui_manager.hpp"
#include "support/game_data_test.hpp"
#include "support/ui_robot.hpp"

namespace vialto::game {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

/// Has one button, named after the panel.
template <class Base>
class TestPanel final : public Base {
    void OnCreate() override {
        Base::OnCreate();
        // Siblings 0, 1 and 2 put their buttons at heights 0, 200 and 400, so panels open under
        // one parent don't lay their buttons on the same spot.
        const float y = 200.0f * static_cast<float>(this->Object().SiblingIndex());
        kit::PrimaryButton(this->Object(), this->Object().Name(), "").At(0, y);
    }
};

class Panels : public GameDataTest {
protected:
    Panels() {
        using enum PanelType;
        for (const PanelType type : {Home, Setting, SkinShop_New, ScoreGuide}) Register<TestPanel<BasePanel>>(type);
        Register<TestPanel<FadeBasePanel>>(SpecialEntry);
        // Gives this type a prefab that loads but holds no panel, for the test of pushes that
        // fail.
        Register<Component>(Chest);
        ui.SetToolPanel(ToolPanels::Build());
    }

    template <class T>
    static void Register(PanelType type) {
        // The key has to match the enum name exactly, as in "Panel/Setting"; the prefab is just a
        // function that adds the component to a fresh object.
        Assets::RegisterPrefab("Panel/" + EnumName(type), [](SceneObject& object) { object.Add<T>(); });
    }

    void Open(PanelType type, bool single = false) {
        // Pushing starts a load, and the three frames let it finish, so callers may look at the
        // stack straight after.
        ui.PushPanel(type, single);
        RunFrames(3);
    }

    std::vector<std::string> Stacked() const {
        std::vector<std::string> names;
        for (const BasePanel* panel : ui.AllPanelStack()) names.push_back(EnumName(panel->Type()));
        return names;
    }

    // The point lies in a corner, away from the panels' buttons, so a hit there means that
    // something spans the whole screen.
    static bool BoardIsCovered() { return UiInput::Raycast({5, 5}) != nullptr; }

    UIManager& ui = UIManager::Instance();
};

TEST_F(Panels, OnlyTheTopPanelTakesInputAndTheLastOneLiftsTheBackdrop) {
    EXPECT_FALSE(BoardIsCovered());
    Open(PanelType::Home);
    Open(PanelType::Setting);
    EXPECT_THAT(ButtonNames(), ElementsAre("Setting"));

    const Handle<BasePanel> settings = ui.AllPanelStack().back();
    EXPECT_TRUE(ui.Pop());
    EXPECT_THAT(ButtonNames(), ElementsAre("Home"));
    // The popped panel is destroyed on a later frame, so the handle still yields a pointer here.
    // Popping a panel that has left the stack must throw rather than take Home instead.
    EXPECT_THROW(ui.Pop(settings.Get()), std::logic_error);
    EXPECT_TRUE(BoardIsCovered());
    RunFrames();
    EXPECT_FALSE(settings);

    EXPECT_TRUE(ui.Pop());
    EXPECT_FALSE(BoardIsCovered());
    // An empty stack is no error: the call just reports that it popped nothing.
    EXPECT_FALSE(ui.Pop());
}

TEST_F(Panels, ASinglePanelIsNeitherLoadedNorStackedTwice) {
    int entered = 0;
    const auto push = [&] { ui.PushPanel(PanelType::Setting, true, [&](BasePanel&) { ++entered; }); };
    push();
    // This push arrives while the first is still loading. The two share one load, and the callback
    // runs once for both.
    push();
    RunFrames(3);
    EXPECT_EQ(entered, 1);
    // With the panel open, a single push calls back at once, with no frame in between, and adds no
    // second panel.
    push();
    EXPECT_EQ(entered, 2);
    EXPECT_THAT(ButtonNames(), ElementsAre("Setting"));

    ui.Pop();
    // No frame runs between the pop and this push, so the old panel may still await its
    // destruction. It must not pass for an open one, or the stack would end up empty.
    Open(PanelType::Setting, true);
    EXPECT_THAT(Stacked(), ElementsAre("Setting"));
}

TEST_F(Panels, APanelThatWakesDuringALoadIsPausedAgain) {
    Open(PanelType::Home);
    Open(PanelType::Setting);
    ui.PushPanel(PanelType::SkinShop_New, true);
    // The shop is still loading when this pop wakes Home. When the load ends, Home has to be
    // paused again, or both buttons would take input.
    ui.Pop();
    RunFrames(3);
    EXPECT_THAT(Stacked(), ElementsAre("Home", "SkinShop_New"));
    EXPECT_THAT(ButtonNames(), ElementsAre("SkinShop_New"));
}

TEST_F(Panels, APushThatFailsWakesThePanelBelow) {
    ExpectBoundaryExceptions(1);
    Open(PanelType::Home);
    // Chest loads an object without a panel, and Language has no prefab from this fixture. Home
    // was paused for each push and has to wake after either failure.
    for (const PanelType notAPanel : {PanelType::Chest, PanelType::Language}) {
        Open(notAPanel, true);
        EXPECT_THAT(ButtonNames(), ElementsAre("Home"));
    }
}

TEST_F(Panels, AFadingPanelTakesInputOnlyBetweenItsFadesAndOnTop) {
    Open(PanelType::Home);
    Open(PanelType::SpecialEntry);
    // The fade in is still running: the new panel is not live yet, and Home below it is already
    // paused.
    RunFor(0.2s);
    EXPECT_THAT(ButtonNames(), IsEmpty());
    // Covers the panel in the middle of its fade. The fade ends underneath within the next 0.3 s,
    // which must not make the covered button live.
    Open(PanelType::Setting);
    RunFor(0.3s);
    EXPECT_THAT(ButtonNames(), ElementsAre("Setting"));
    ui.Pop();
    // No time passes after the pop, so the fade must have finished while the panel was covered.
    EXPECT_THAT(ButtonNames(), ElementsAre("SpecialEntry"));

    bool ended = false;
    // Fading out takes more than 0.3 s and at most 0.4 s. Until it ends neither panel takes input,
    // and the callback and the waking of Home wait for it.
    ui.Pop({}, [&](BasePanel&) { ended = true; });
    RunFor(0.3s);
    EXPECT_FALSE(ended);
    EXPECT_THAT(ButtonNames(), IsEmpty());
    RunFor(0.1s);
    EXPECT_TRUE(ended);
    EXPECT_THAT(ButtonNames(), ElementsAre("Home"));
}

TEST_F(Panels, OnlyTheFourthWinAsksForARating) {
    for (const int index : {2, 3, 4}) LevelHandler::Instance().OnLevelPassed(index);
    RunFrames(3);
    EXPECT_THAT(Stacked(), ElementsAre("ScoreGuide"));
}

TEST_F(Panels, FlyingCoinsRaiseTheCounterStepByStep) {
    Screen::Set({.size = {540, 960}});
    std::vector<int> shown;
    std::vector<std::string> sounds;
    const Subscription counting =
        UIEventHandler::Instance().Register<int>(UIEventID::OnCoinUpdate, [&](int coins) { shown.push_back(coins); });
    const Subscription hearing =
        AudioSource::OnPlayedEvent().Subscribe([&](const AudioClip& clip) { sounds.push_back(clip.Name()); });
    int completed = 0;

    EXPECT_THROW(ui.GetMultiGold(0, 205, {}, 10), std::invalid_argument);
    ui.GetMultiGold(0, 0, {}, 10, [&] { ++completed; });
    ui.GetMultiGold(5, 40, {500, 900}, 10, [&] { ++completed; });
    RunFor(2s);
    // The count starts at 5 and gains 40 in steps of 10: 15, 25, 35, 45. The call for zero coins
    // adds no step of its own.
    EXPECT_THAT(shown, ElementsAre(15, 25, 35, 45));
    // One sound serves the whole flight, not one for each of the four steps.
    EXPECT_THAT(sounds, ElementsAre(testing::HasSubstr("Coin_multi")));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneObject::Root().Find("PopupCanvas/Gold"), nullptr);
}

TEST_F(Panels, APropOutlivesItsDialogAndUpdatesItsCounterOnLanding) {
    Open(PanelType::Setting);
    const Handle<SceneObject> icon = kit::Picture(ui.AllPanelStack().back()->Object(), "Tube");
    int shown = 0;
    Vec2 landedAt{};
    const Subscription counting = UIEventHandler::Instance().Register<int>(UIEventID::OnPropTubeUpdate, [&](int count) {
        shown = count;
        // Reading the position inside the handler ties the update to the landing: the icon must
        // still exist and already be at its target when the count changes.
        landedAt = icon->Position();
    });
    ui.GetProp(PropType::Tube, 2, 1, *icon, {900, 1800});
    // The icon was made as a child of this panel, so it has to leave the panel before the panel is
    // destroyed.
    ui.Pop();
    RunFor(0.6s);
    EXPECT_EQ(shown, 0);
    RunFor(0.2s);
    // Two owned and one gained make 3, announced between 0.6 and 0.8 s after the start.
    EXPECT_EQ(shown, 3);
    EXPECT_LT(glm::distance(landedAt, Vec2(900, 1800)), 0.1f);
    EXPECT_FALSE(icon);
}

TEST_F(Panels, ANewToastReplacesTheOldAndLeavesByItself) {
    ui.Toast("first");
    RunFor(0.9s);
    ui.Toast("second");
    RunFor(0.9s);
    // The second toast is now 0.9 s old and still shown; 0.5 s later it is gone.
    EXPECT_THAT(VisibleTexts(), ElementsAre("second"));
    // A toast must not block touches to the board beneath it.
    EXPECT_EQ(UiInput::Raycast(Screen::Size() / 2.0f), nullptr);
    RunFor(0.5s);
    EXPECT_THAT(VisibleTexts(), IsEmpty());
}

TEST_F(Panels, AToastGrowsALineOnlyWhereTheThirdReadsBetterOrSparesItFromShrinking) {
    // Each toast's lines, its size, and its height against that of a toast of two lines.
    struct Case {
        std::string text;
        int lines;
        bool fullSize;
        bool taller;
    };
    const Case cases[] = {
        {"Tube unavailable. Play and reach levels to unlock it!", 3, true, true},
        {"Mail address copied: paste it into your mail app", 2, true, false},
        {"No steps to undo", 1, true, false},
        // Too long for two lines at full size, but not for three: it keeps the size of every other toast.
        {"Mail address copied: paste it into your mail app, or into any other app that sends mail", 3, true, true},
        {"メールアドレスをコピーしました。メールアプリに貼り付けてください。", 3, true, true},
        // Too long for three at full size, it shrinks in the pill of two lines' height.
        {"Mail address copied: paste it into your mail app, or into any other app on this phone that sends mail, "
         "and send us a line about what you would like to see in the next levels",
         3, false, false},
    };
    // Found before the first toast is shown, so one object serves them all and this reference
    // stays valid through the loop.
    SceneObject& toast = *SceneObject::Root().Find("PopupCanvas/Toast");
    const auto pillHeight = [&] {
        return toast.GetAllInChildren<Label>().front()->Object().Parent()->Get<UiRect>()->Size().y;
    };
    // One line gives the reference height, as the pill has room for two lines even then. The
    // two-line case below would fail if its pill were taller.
    ui.Toast("No steps to undo");
    RunFor(0.3s);
    const float twoLines = pillHeight();
    for (const auto& [text, lines, fullSize, taller] : cases) {
        SCOPED_TRACE(text);
        ui.Toast(text);
        RunFor(0.3s);
        const Label& label = *toast.GetAllInChildren<Label>().front();
        EXPECT_EQ(label.Layout().LineCount(), lines);
        EXPECT_EQ(label.Layout().FontSize() == label.Style().size, fullSize);
        EXPECT_FALSE(label.Overflows());
        EXPECT_EQ(pillHeight() > twoLines, taller);
    }
}

TEST_F(Panels, HidingTheAdOverlayKeepsAPendingShowFromShowingButStillCallsItBack) {
    // An interstitial waits for the callback before it shows: a hide that comes first must not leave it waiting.
    int shown = 0;
    ui.AdLoading(true, [&] { ++shown; });
    RunFor(1s);
    EXPECT_TRUE(BoardIsCovered());
    // Hides the overlay after 1 s, just before it would show. The cover goes at once, but the
    // callback still comes in its own time, without the overlay.
    ui.AdLoading(false);
    RunFor(0.05s);
    EXPECT_FALSE(BoardIsCovered());
    EXPECT_EQ(shown, 0);
    RunFor(1s);
    EXPECT_FALSE(ui.HasAdLoding());
    EXPECT_FALSE(BoardIsCovered());
    EXPECT_EQ(shown, 1);

    ui.AdLoading(true, [&] { ++shown; });
    // Without a hide, the overlay shows and calls back between 1.05 and 1.15 s after the request.
    RunFor(1.05s);
    EXPECT_FALSE(ui.HasAdLoding());
    EXPECT_EQ(shown, 1);
    RunFor(0.1s);
    EXPECT_TRUE(ui.HasAdLoding());
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace vialto::game
