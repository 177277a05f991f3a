/*
 * Drives buttons, links, a text field and a scroll view through simulated presses, slides, keys
 * and wheel turns, and checks what reacts. Coordinates are in a space of 1080 by 1920 with y
 * pointing up. One fixture puts a button in the middle of a panel that fills the canvas, the other
 * a grid of buttons in a scroll view. Besides the clicks, the tests compare what the robot lists
 * as pressable or readable with what the pointer really reaches.
 */
#include <gmock/gmock.h>

#include "engine/input/input.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/ui/kit/kit.hpp"
#include "engine/ui/ui_input.hpp"
#include "support/frames.hpp"
#include "support/ui_robot.hpp"

namespace vialto {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vec2 kMiddle{540, 960};

struct UiPointer : testing::Test {
    // The order of these members matters: the panel is built on the root and the button on the
    // panel.
    SceneObject& root = Canvas::Create("Canvas").Object();
    Ui<CanvasGroup> panel = AddUi<CanvasGroup>(root, "Panel").Fill();
    int clicks = 0;
    Ui<kit::PushButton> button = kit::PrimaryButton(panel, "play", "<b>Play</b>").OnClick([this] { ++clicks; });

    /// Also checks that the survey tells the truth.
    bool Answers() {
        // Asked before the tap, since the click itself may change the answer. The count must be 0
        // on entry; it is set back to 0 on the way out, so that calls can follow one another.
        const bool listed = CanPress("play");
        Tap(kMiddle);
        EXPECT_EQ(listed, clicks == 1);
        return std::exchange(clicks, 0) == 1;
    }
};

TEST_F(UiPointer, AClickNeedsPressAndReleaseOnTheSameButton) {
    PressAndSlide(kMiddle, {540, 400});
    // The button stays pressed while the finger is away from it; only the release ends that, and
    // without a click.
    EXPECT_TRUE(button->IsPressed());
    LetGo();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(UiInput::IsPointerOverUi());
    PressAndSlide({540, 400}, kMiddle);
    LetGo();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(UiInput::IsPointerOverUi());
    EXPECT_TRUE(Answers());
}

TEST_F(UiPointer, OnlyAButtonThatIsReallyThereAnswers) {
    panel->SetInteractable(false);
    EXPECT_FALSE(Answers());
    // A panel that is not interactable still catches the pointer, unlike one that does not block
    // it, below. Each state is undone before the next, so that one cause at a time is tested.
    EXPECT_TRUE(UiInput::IsPointerOverUi());
    panel->SetInteractable(true);

    panel->SetBlocksPointer(false);
    EXPECT_FALSE(Answers());
    EXPECT_FALSE(UiInput::IsPointerOverUi());
    panel->SetBlocksPointer(true);

    button.Object().SetLocalScale(0.0f);
    EXPECT_FALSE(Answers());
    button.Object().SetLocalScale(1.0f);
    {
        // The claim lasts as long as the subscription, so the button answers again after this
        // block.
        const Subscription claim = UiInput::Claim([](Vec2) { return true; });
        EXPECT_FALSE(Answers());
    }
    EXPECT_TRUE(Answers());
}

TEST_F(UiPointer, ACoverStopsThePointerAndHidesTextsOnceItIsOpaque) {
    const auto cover = kit::Backdrop(Canvas::Create("Front", 1).Object());
    EXPECT_FALSE(Answers());
    EXPECT_THAT(VisibleTexts(), ElementsAre("Play"));
    cover->SetAlpha(1);
    EXPECT_THAT(VisibleTexts(), IsEmpty());
    cover.Object().GetInParent<Canvas>()->SetSortingOrder(-1);
    EXPECT_TRUE(Answers());
}

TEST_F(UiPointer, DuringAPauseOnlyCanvasesThatRunOnAnswer) {
    FrameLoop::SetPaused(true);
    EXPECT_FALSE(Answers());
    root.RunWhilePaused();
    EXPECT_TRUE(Answers());
}

TEST_F(UiPointer, AButtonMayDieInItsOwnClickOrUnderTheFinger) {
    // Adds a handler to the one from the fixture rather than replacing it, which is why the click
    // is still counted.
    button.OnClick([this] { panel.Object().DestroyNow(); });
    Press("play");
    EXPECT_EQ(clicks, 1);

    const auto other = kit::PlainButton(root, "other").OnClick([this] { ++clicks; });
    PressAndSlide(kMiddle, kMiddle, 1);
    other.Object().Destroy();
    RunFrames(2);
    LetGo();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, AClickOnALinkBubblesUpToItsPanel) {
    const auto card = kit::Card(panel).With<PointerTarget>();
    const auto text = kit::Text(card, "<link=\"01\">Terms</link> and <link=\"02\">Privacy</link>").At(90, 200);
    std::vector<int> links;
    card.Object().Get<PointerTarget>()->PointerClicked.Subscribe(*card,
                                                                 [&](Vec2 at) { links.push_back(text->LinkAt(at)); });
    Press("link_02");
    Press("link_01");
    Tap(kMiddle);
    // The numbers are positions in the text, not the ids: link "02" is 1, link "01" is 0, and a
    // tap on the card away from the text gives -1.
    EXPECT_THAT(links, ElementsAre(1, 0, -1));
}

TEST_F(UiPointer, ATextFieldEditsWholeCharactersWhileItHasTheKeyboard) {
    const auto field = kit::TextField(root, "name", "Name").At(0, 500);
    std::vector<std::string> ended;
    field->EditEnded.Subscribe(*field, [&](const std::string& text) { ended.push_back(text); });
    Input::FeedText("lost");
    Press("name");
    Input::FeedText("<b>яж");
    // Left puts the caret between the two letters, Backspace removes the whole two-byte letter
    // before it, and Delete at the end finds nothing to remove. The typed tag stays plain text.
    for (const Key key : {Key::Left, Key::Backspace, Key::End, Key::Delete}) Input::FeedKey(key);
    RunFrames();
    EXPECT_TRUE(CanRead("<b>ж"));
    Tap(kMiddle);
    EXPECT_THAT(ended, ElementsAre("<b>ж"));
}

struct UiScroll : testing::Test {
    UiScroll() {
        const auto grid = Ui(view->Content()).With<Grid>(GridOptions{.cell = {200, 200}, .columns = 2});
        for (int i = 0; i < 19; ++i) {
            kit::PlainButton(grid, std::to_string(i)).OnClick([this, i] { clicked.push_back(i); });
        }
        // Lets the grid place its buttons before a test looks at them: 19 in two columns make 10
        // rows, 2000 high in a view of 400, so the offset ends at 1600.
        RunFrames();
    }

    Ui<ScrollView> view = kit::Scroll(Canvas::Create("Canvas").Object()).At(0, 0).Size(400, 400);
    std::vector<int> clicked;
};

TEST_F(UiScroll, ADragScrollsInsteadOfClickingAndOnlyWhatShowsCanBePressed) {
    EXPECT_THAT(ButtonNames(), ElementsAre("0", "1", "2", "3"));
    PressAndSlide({440, 800}, {440, 1100});
    // Holding still before letting go takes the speed out of the drag, so the offset stays at 300
    // instead of gliding on.
    RunFor(0.5s);
    LetGo();
    RunFor(1s);
    EXPECT_NEAR(view->Offset(), 300, 1);
    EXPECT_THAT(ButtonNames(), ElementsAre("2", "3", "4", "5", "6", "7"));
    // The view ends at y = 1160, so this point lies on the part of button 2 that is clipped away.
    // The press must not reach it.
    Tap({440, 1200});
    Press("7");
    EXPECT_THAT(clicked, ElementsAre(7));
}

TEST_F(UiScroll, AFlickGlidesOnAndTheEndsHold) {
    PressAndSlide({440, 800}, {440, 1100}, 6);
    LetGo();
    RunFor(3s);
    EXPECT_GT(view->Offset(), 800);

    Input::FeedWheel({0, -100});
    RunFrames();
    EXPECT_EQ(view->Offset(), 1600);

    PressAndSlide({440, 800}, {440, 1100});
    // Past the end the content follows only a third of the finger's way: 300 of drag gives 100.
    // After the release it returns to 1600.
    EXPECT_NEAR(view->Offset(), 1700, 20);
    LetGo();
    RunFor(2s);
    EXPECT_NEAR(view->Offset(), 1600, 0.01);
}

}  // namespace
}  // namespace vialto
