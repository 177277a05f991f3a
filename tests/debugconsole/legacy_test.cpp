/*
 * Drives the older debug console as a user would, by pressing, dragging and typing keys, and reads
 * back the visible texts and the window's place. Probe panels record their lifecycle hooks, so a
 * test can compare the whole order of calls at its end. Panels must be registered before the
 * console runs, since that is when it looks for them.
 */
#include "debugconsole/console_fixture.hpp"
#include "debugconsole/legacy/alert_window.hpp"
#include "debugconsole/legacy/debug_window.hpp"
#include "debugconsole/legacy/list_view_gui.hpp"
#include "debugconsole/legacy/panels/legacy_dump_panels.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_input.hpp"

namespace vialto::console {
namespace {

template <char kTitle, int kPriority = 0>
using Tab = Probe<IDebugPanel, kTitle, kPriority>;

class Legacy : public ConsoleTest {
protected:
    /// Two pixels a unit, and the canvas's corner at the screen's.
    Legacy() { Screen::Set({.size = {980, 1920}}); }

    // FindWindow gives null when no such window is open, so this may be called only between
    // RunLegacy and the closing of the window.
    static DebugWindow& Bubble() { return *ObsoleteDebugBox::Get()->FindWindow<DebugWindow>(); }
};

TEST_F(Legacy, TheBubbleOpensIntoTabsAndComesBackWhereItWas) {
    // "a" is registered second but has the higher priority, so it comes first in the tabs and in
    // the hooks.
    DebugInjector<IDebugPanel>::Register<Tab<'b'>, Tab<'a', 5>>();
    DebugBox::RunLegacy();
    // A second run must change nothing: each panel is still initialized just once.
    DebugBox::RunLegacy();
    RunFrames(3);
    // Beside the button rather than on it, so that the slide moves the window. At two pixels a
    // unit, 200 pixels sideways are the 100 units expected below.
    const Vec2 margin = PlaceOf("console") + Vec2(56, 0);
    test::PressAndSlide(margin, margin + Vec2(200, -100));
    test::LetGo();
    EXPECT_EQ(Bubble().WindowRect.min, Vec2(100, 126));

    Press("console");
    // The screen is 1920 / 2 = 960 units high, so a window of 365 is centred at (960 - 365) / 2 =
    // 297.5.
    EXPECT_EQ(Bubble().WindowRect, Rect::FromSize({0, 297.5f}, {480, 365}));
    Press("b");
    Press("返回");
    EXPECT_EQ(Bubble().WindowRect.min, Vec2(100, 126));

    // Going back to the bubble has already disabled "b", so closing the window only destroys the
    // panels.
    DebugBox::CloseWindow<DebugWindow>();
    EXPECT_THAT(TakeHookCalls(), ElementsAre("a.Initialized", "b.Initialized", "a.Enable", "a.Disable", "b.Enable",
                                             "b.Disable", "a.Destroy", "b.Destroy"));
}

TEST_F(Legacy, ManyTabsScrollSideways) {
    DebugInjector<IDebugPanel>::Register<Tab<'a'>, Tab<'b'>, Tab<'c'>, Tab<'d'>, Tab<'e'>, Tab<'f'>>();
    DebugBox::RunLegacy();
    Press("console");
    EXPECT_FALSE(CanPress("f"));
    TakeHookCalls();
    // The slide begins on a tab but must not select it: the hooks below show "a" giving way
    // straight to "f".
    test::PressAndSlide(PlaceOf("d"), PlaceOf("b"));
    test::LetGo();
    Press("f");
    EXPECT_THAT(TakeHookCalls(), ElementsAre("a.Disable", "f.Enable"));
}

TEST_F(Legacy, AFailedScanIsToldInTheWindow) {
    struct Broken final : LegacyDumpPanel {
        Broken() { throw std::runtime_error("broken"); }
        std::string Title() const override { return {}; }
        int Priority() const override { return 0; }
        int Height() const override { return 0; }
        void OnDraw() override {}
    };
    // The one panel that throws spoils the whole scan, so even the sound "a" is never initialized.
    DebugInjector<IDebugPanel>::Register<Tab<'a'>, Broken>();
    DebugBox::RunLegacy();
    Press("console");
    EXPECT_TRUE(CanRead("扫描面板出错了，请检查."));
    EXPECT_THAT(TakeHookCalls(), IsEmpty());
}

TEST_F(Legacy, TakesTheGamesTouchesOnlyWhenAPanelAsksAndNeverThoseOfADialog) {
    int gameClicks = 0;
    AddUi<Button>(Canvas::Create("Game").Object(), "game").Fill().OnClick([&] { ++gameClicks; });
    Open<LegacyEnvironmentPanel>();
    // A spot outside the panel but over the game's button, which fills the screen.
    const Vec2 beside{500, 40};
    test::Tap(beside);
    Press("intercept");
    test::Tap(beside);
    // Only the tap before "intercept" reached the game.
    EXPECT_EQ(gameClicks, 1);
    EXPECT_TRUE(UiInput::IsPointerOverUi());

    // The dialog's button lies over the panel's.
    Press("美术品质");
    DebugBox::Alert("in front");
    RunFor(1s);
    Press("确定");
    EXPECT_FALSE(CanRead("in front"));
    EXPECT_TRUE(CanRead("图形质量：Smooth [最高]"));
    // The quality was still at its highest, so the press on the dialog did not pass through to the
    // panel. Now that the dialog is gone, the panel's button works.
    Press("降低一级图形质量");
    EXPECT_TRUE(CanRead("图形质量：Fast [最低]"));
}

TEST_F(Legacy, APanelHasOneSingleWindow) {
    // The bare interface names no panel that could be opened.
    EXPECT_FALSE(DebugBox::OpenPanel<IDebugPanel>());
    Open<Tab<'a'>>();
    Open<Tab<'b'>>();
    // Brings the existing "a" to the front instead of making another: the hooks show one
    // Initialized for it, and no Disable when "b" covered it.
    Open<Tab<'a'>>();
    EXPECT_TRUE(CanRead("a") && !CanRead("b"));
    // Each panel has a single window of its own, so the window's type does not say which to close;
    // CloseSingleWindow takes the panel's type instead.
    EXPECT_THROW(DebugBox::CloseWindow<SingleWindow>(), std::logic_error);

    DebugBox::CloseSingleWindow<Tab<'b'>>();
    RunFrames();
    Press("关闭");
    EXPECT_THAT(TakeHookCalls(), ElementsAre("a.Initialized", "a.Enable", "b.Initialized", "b.Enable", "b.Disable",
                                             "b.Destroy", "a.Disable", "a.Destroy"));
}

TEST_F(Legacy, AlertsComeNewestFirstAndOutliveAFailingAction) {
    ObsoleteDebugBox::Alert("first");
    // A blank text is dropped, so no alert is left for it at the end.
    ObsoleteDebugBox::Alert("  ");
    ObsoleteDebugBox::Message(
        std::make_shared<MessageSlice>(MessageType::Error, "second", "fail", [] { throw std::runtime_error("no"); }));
    test::ExpectBoundaryExceptions(1);
    Press("fail");
    EXPECT_THAT(test::VisibleTexts(), IsEmpty());

    // The next alert does not follow at once: nothing is visible right after the press, and
    // "first" is up within 0.3 s.
    RunFor(0.3s);
    EXPECT_TRUE(CanRead("first"));
    Press("确定");
    EXPECT_EQ(ObsoleteDebugBox::Get()->FindWindow<AlertWindow>(), nullptr);
}

TEST(LegacyListView, KeysMoveTheSelectionAndScrollJustFarEnough) {
    struct Case {
        int row;
        float top;
        Key key;
        int newRow;
        float newTop;
    };
    // Of 100 rows, a view at 30 shows 1 to 11, the outer two in part.
    for (const Case& step : {Case{5, 30, Key::Down, 6, 30},
                             {10, 30, Key::Down, 11, 40},
                             {2, 30, Key::Up, 1, 20},
                             {5, 30, Key::PageDown, 15, 120},
                             {5, 30, Key::PageUp, 0, 0},
                             {5, 30, Key::End, 99, 1800},
                             {99, 1800, Key::Down, 99, 1800},
                             {99, 1800, Key::Home, 0, 0}}) {
        // The view is 200 high and holds ten rows of 20. Row 11 ends at 240, so moving onto it
        // scrolls to 240 - 200 = 40, while row 1 starts at 20 and scrolls there. A page is ten
        // rows, stopped at the ends, and the last top is 100 * 20 - 200 = 1800.
        ListViewState state{.totalRows = 100, .rowHeight = 20, .row = step.row, .scrollPos = {0, step.top}};
        EXPECT_TRUE(ListViewShared(state, 200).SendKey(step.key, 1));
        EXPECT_EQ(std::pair(state.row, state.scrollPos.y), std::pair(step.newRow, step.newTop)) << step.row;
    }
    ListViewState empty;
    // Without rows there is nothing to select and the key counts as unused, unlike Down on the
    // last row, which is taken though nothing moves.
    EXPECT_FALSE(ListViewShared(empty, 200).SendKey(Key::Down, 1));
}

}  // namespace
}  // namespace vialto::console
