/*
 * Tests the retained console from its bubble to its window, tabs and dialogs. Probe panels note
 * each hook call as title and hook name, and TakeHookCalls hands over the calls since it was last
 * asked, so the tests can compare the exact order of a panel's life.
 */
#include "debugconsole/console_fixture.hpp"
#include "debugconsole/retained/debug_controller.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scenes.hpp"

namespace vialto::console {
namespace {

// Title and priority are template arguments, so each tab is a type of its own and can be
// registered by type.
template <char kTitle, int kPriority = 0>
using Tab = Probe<IUIDebugPanel, kTitle, kPriority>;
using Retained = ConsoleTest;

TEST_F(Retained, TabsGoByPriorityAndPanelsHearOfEverySwitch) {
    // The higher priority goes first and equals keep the order of registration, which gives a, b,
    // c. All are initialized, but only the first is viewed and enabled.
    DebugInjector<IUIDebugPanel>::Register<Tab<'b'>, Tab<'a', 5>, Tab<'c'>>();
    DebugBox::Run();
    Press("console");
    EXPECT_THAT(TakeHookCalls(), ElementsAre("a.Initialized", "b.Initialized", "c.Initialized", "a.View", "a.Enable"));
    EXPECT_FALSE(CanPress("console_close")) << "not while it enters";

    Scenes::Register("Other", [] {});
    Scenes::Load("Other");
    RunFor(2s);
    EXPECT_TRUE(CanRead("ZAR [FPS:60]"));
    // The current tab's own button is disabled.
    EXPECT_FALSE(CanPress("a"));
    Press("c");
    EXPECT_THAT(TakeHookCalls(), ElementsAre("a.Disable", "c.View", "c.Enable"));

    DebugBox::Back();
    Press("console");
    EXPECT_TRUE(CanPress("console_close")) << "it enters only once";

    DebugBox::CloseDebugWindow();
    // The list starts with c.Disable, so going back to the bubble and opening again called no
    // hook.
    EXPECT_THAT(TakeHookCalls(), ElementsAre("c.Disable", "a.Destroy", "b.Destroy", "c.Destroy"));
    EXPECT_EQ(DebugBoxToolKit::Debugger(), nullptr);
}

TEST_F(Retained, ABubbleClosedDuringTheScanInitializesNoPanel) {
    DebugInjector<IUIDebugPanel>::Register<Tab<'a'>>();
    DebugBox::Run();
    // No frame has passed since Run, so the scan is still under way. The three frames show that it
    // doesn't finish later.
    DebugBox::CloseDebugWindow();
    RunFrames(3);
    EXPECT_THAT(TakeHookCalls(), IsEmpty());
}

TEST_F(Retained, TheOneBubbleMovesButStaysOnTheScreen) {
    Screen::Set({});
    DebugBox::Run();
    const Vec2 home = PlaceOf("console");
    DebugBox::Run({100, -50});
    EXPECT_THAT(test::ButtonNames(), ElementsAre("console"));
    EXPECT_EQ(PlaceOf("console"), home + Vec2(100, -50));

    // The target lies below the screen: x follows the finger, y is held above 0.
    test::PressAndSlide(PlaceOf("console"), {500, -300});
    test::LetGo();
    EXPECT_NEAR(PlaceOf("console").x, 500, 1);
    EXPECT_GT(PlaceOf("console").y, 0);

    Screen::Set({.size = {2400, 1080}});
    EXPECT_FLOAT_EQ(DebugBoxToolKit::Debugger()->Root().Size().x, 1200);
    EXPECT_TRUE(CanPress("console"));
}

TEST_F(Retained, AWindowOwnsItsPanel) {
    EXPECT_FALSE(DebugBox::OpenUIPanel<IUIDebugPanel>());
    // The extra parentheses keep the comma between template arguments from splitting the macro's
    // argument.
    EXPECT_FALSE((DebugBox::OpenUIPanel<Probe<IDebugPanel, 'x'>>()));
    EXPECT_TRUE(DebugBox::OpenUIPanel<Tab<'a'>>());
    Press("console_close");
    // Here Enable comes before View, the other way round from a tab.
    EXPECT_THAT(TakeHookCalls(), ElementsAre("a.Initialized", "a.Enable", "a.View", "a.Disable", "a.Destroy"));
    EXPECT_THAT(test::VisibleTexts(), IsEmpty());
}

TEST_F(Retained, DialogsPileUpAndAMessageStaysUntilItsSliceIsClosed) {
    int runs = 0;
    const auto slice = std::make_shared<MessageSlice>(MessageType::Warning, std::nullopt, "继续", [&] { ++runs; });
    slice->AddMenu("取消");
    DebugBox::Message(slice);
    DebugBox::Alert("second");
    RunFor(1s);
    EXPECT_TRUE(CanRead("提示") && CanRead("second"));

    // Closes only the alert on top. The message's own buttons run their actions and leave it open.
    Press("确定");
    Press("继续");
    Press("取消");
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(test::VisibleTexts(), ElementsAre("警告！！！", "无提示消息", "继续", "取消"));

    slice->Close();
    RunFrames();
    EXPECT_THAT(test::VisibleTexts(), IsEmpty());
    EXPECT_THROW(DebugBox::Alert("?", static_cast<MessageType>(9)), std::out_of_range);
}

}  // namespace
}  // namespace vialto::console
