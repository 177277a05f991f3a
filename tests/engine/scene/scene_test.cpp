/*
 * Checks the life of scene objects, the loading of scenes and the waits of coroutines by what a
 * probe component writes into one shared log. Its hooks and finished waits add a line each, and a
 * test runs frames by hand and compares the log, so order counts as much as content. The log
 * outlives a single test, so tests empty it before they start to measure.
 */
#include <gmock/gmock.h>

#include "base/format.hpp"
#include "base/log.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/wait.hpp"
#include "support/frames.hpp"

namespace vialto::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> calls;

std::vector<std::string> TakeCalls() {
    // Gives the log away and leaves it empty, so the next check sees only what came after this
    // one.
    return std::exchange(calls, {});
}

class Probe final : public Component {
public:
    // Both parameters are taken by value, as the coroutine goes on after the caller's temporaries
    // are gone. The object's name is read only after the wait.
    Task<> NoteAfter(FrameWait wait, std::string note) {
        co_await wait;
        calls.push_back(note + " on " + Object().Name());
    }

    std::function<void()> onFrame;

private:
    void OnCreate() override { calls.emplace_back("create"); }
    void OnEnable() override { calls.emplace_back("enable"); }
    void OnDisable() override { calls.emplace_back("disable"); }
    void OnBegin() override { calls.emplace_back("begin"); }
    void OnPause(bool paused) override { calls.push_back("pause " + ToText(paused)); }
    void OnTeardown() override { calls.push_back("teardown " + Object().Name()); }
    void OnFrame() override {
        if (onFrame) onFrame();
    }
};

// Runs a frame and drops what was logged, so a test starts after the probe's create, enable and
// begin.
Probe& SettledProbe(const std::string& name) {
    auto& probe = SceneObject::Create(name).Add<Probe>();
    RunFrames();
    TakeCalls();
    return probe;
}

// Switching the parent off and on reaches the child's probe but doesn't repeat begin. Destroy
// takes effect later: the handle still holds right after it, and the probe gets one more frame
// before its disable and teardown.
TEST(Scene, HooksFollowTheLifeOfAnObject) {
    TakeCalls();  // The probes of an earlier test in this process say goodbye.
    SceneObject& parent = SceneObject::Create("parent");
    const Handle<Probe> probe = parent.AddChild("child").Add<Probe>();
    probe->onFrame = [] { calls.emplace_back("frame"); };
    RunFrames(2);
    parent.SetActive(false);
    RunFrames();
    parent.SetActive(true);
    parent.Destroy();
    EXPECT_TRUE(probe);
    RunFrames(2);
    EXPECT_FALSE(probe);
    EXPECT_THAT(calls, ElementsAre("create", "enable", "begin", "frame", "frame", "disable", "enable", "frame",
                                   "disable", "teardown child"));
}

TEST(Scene, AHookMayThrowOrDestroyItsOwnObject) {
    Probe& doomed = SettledProbe("doomed");
    Probe& other = SettledProbe("other");
    doomed.onFrame = [&] {
        doomed.Object().DestroyNow();
        throw std::runtime_error(doomed.Object().Name());
    };
    other.onFrame = [] { calls.emplace_back("frame"); };
    RunFrames(2);
    // The other probe gets both of its frames although the first one threw, and the doomed one ran
    // only once, hence the single exception.
    EXPECT_THAT(calls, ElementsAre("disable", "teardown doomed", "frame", "frame"));
    ExpectBoundaryExceptions(1);
}

TEST(Scene, ReparentingKeepsTheWorldPlace) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetLocalPosition({10, 0});
    parent.SetLocalScale(2);
    parent.SetLocalRotation(90);
    SceneObject& child = SceneObject::Create("child");
    child.SetLocalPosition({10, 4});

    child.SetParent(&parent);
    // The child lies (0, 4) from its parent; turned back by 90 degrees that is (4, 0), and halved
    // for the parent's scale it is (2, 0).
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec2(2, 0)), 1e-4f);
    EXPECT_LT(glm::distance(child.Position(), Vec2(10, 4)), 1e-4f);
    EXPECT_EQ(child.WorldScale(), Vec2(1, 1));
    EXPECT_EQ(SceneObject::Root().Find("parent/child"), &child);
    // A parent can't become the child of its own child.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST(Scene, ALoadReplacesAllButTheKeptObjects) {
    Scenes::Register("First", [] { SceneObject::Create("first"); });
    Scenes::Register("Second", [] { SceneObject::Create("second"); });
    FrameLoop::Start({.beforeSceneLoad = [] { SceneObject::Create("kept").KeepAcrossScenes(); }}, "First");

    const Task<> load = Scenes::Load("Second");
    // Load only asks for the change; the old scene stays active until the task has finished.
    EXPECT_EQ(Scenes::ActiveName(), "First");
    Finish(load);
    EXPECT_THAT(SceneObject::Root().Children(),
                ElementsAre(SceneObject::Root().Find("kept"), SceneObject::Root().Find("second")));
    // An unknown name fails at the call itself, without a frame being run.
    EXPECT_THROW(Scenes::Load("Third"), std::invalid_argument);
}

TEST(Routine, EachWaitEndsAtItsMoment) {
    Probe& probe = SettledProbe("p");
    bool ready = false;
    probe.NoteAfter(Delay(0.5s), "delay");
    probe.NoteAfter(EndOfFrame(), "end");
    probe.NoteAfter(NextFrame(), "next");
    probe.NoteAfter(WaitUntil([&] { return ready; }), "until");
    RunFrames();
    EXPECT_THAT(TakeCalls(), ElementsAre("next on p", "end on p"));
    // With the one before, 29 frames have passed, one short of the half second at sixty a second.
    // The next frame ends the delay and also finds the condition true.
    RunFrames(28);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    ready = true;
    RunFrames();
    EXPECT_THAT(TakeCalls(), ElementsAre("delay on p", "until on p"));
}

TEST(Routine, APauseFreezesGameTimeAndFrameHooksButNotOverlays) {
    Probe& game = SettledProbe("game");
    Probe& overlay = SettledProbe("overlay");
    overlay.Object().RunWhilePaused();
    int gameFrames = 0;
    int overlayFrames = 0;
    game.onFrame = [&] { ++gameFrames; };
    overlay.onFrame = [&] { ++overlayFrames; };
    game.NoteAfter(Delay(0.5s), "delay");
    game.NoteAfter(DelayRealTime(0.5s), "real");

    FrameLoop::SetPaused(true);
    FrameLoop::SetPaused(true);
    RunFor(1s);
    // Two probes and two calls would log four pauses if each call told both.
    EXPECT_THAT(TakeCalls(), ElementsAre("pause True", "pause True", "real on game"));
    EXPECT_EQ(gameFrames, 0);
    EXPECT_EQ(overlayFrames, 60);
    FrameLoop::SetPaused(false);
    // The second spent paused would have covered the delay twice over, so ending only now shows
    // that game time stood still.
    RunFor(0.5s);
    EXPECT_EQ(calls.back(), "delay on game");
}

TEST(Routine, DestroyingItsObjectFreesItAndStopsAskingItsCondition) {
    Probe& probe = SettledProbe("p");
    probe.NoteAfter(Delay(1h), "delay");
    // The condition holds a reference to the probe, so it must not be asked once the probe is
    // gone.
    probe.NoteAfter(WaitUntil([&probe] { return !probe.IsEnabled(); }), "until");
    probe.Object().Destroy();
    RunFrames();
    EXPECT_EQ(LiveCoroutineCount(), 0);
    // A further frame gives a leftover condition the chance to run; the log must show no "until".
    RunFrames();
    EXPECT_THAT(calls, ElementsAre("disable", "teardown p"));
}

}  // namespace
}  // namespace vialto::test
