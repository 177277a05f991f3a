/*
 * Drives one panel through enter, pause, resume and exit, and after each step checks the returned
 * bool against the state of the panel's CanvasGroup.
 */
#include "framework/runtime/base_panel.hpp"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace vialto::nimbra {
namespace {

TEST(BasePanelTest, MovesOnlyAlongItsTransitions) {
    SceneObject& parent = SceneObject::Create("Panels");
    auto& panel = parent.AddChild("Panel").Add<BasePanel>();
    parent.AddChild("Other");
    const CanvasGroup& group = *panel.Object().Get<CanvasGroup>();
    int resumes = 0;
    panel.OnResumeEvent.Subscribe(panel, [&] { ++resumes; });
    EXPECT_EQ(group.Alpha(), 0);

    // Entering also moves the panel behind its sibling in the list, from index 0 to 1.
    EXPECT_TRUE(panel.Enter());
    EXPECT_EQ(panel.Object().SiblingIndex(), 1);
    // Both must refuse: `||` calls Resume only once Enter has returned false.
    EXPECT_FALSE(panel.Enter() || panel.Resume());

    EXPECT_TRUE(panel.Pause());
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_FALSE(group.BlocksPointer());
    EXPECT_FALSE(panel.Exit() || panel.Enter());

    EXPECT_TRUE(panel.Resume() && group.BlocksPointer() && panel.Exit());
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_EQ(resumes, 1);
}

}  // namespace
}  // namespace vialto::nimbra
