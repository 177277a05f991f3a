/*
 * Checks tweens by stepping the frame loop by hand: a test starts tweens on a scene object or a
 * small component, advances a set stretch of time, then compares positions, scales, noted
 * callbacks and the count of active tweens. The easing curves are sampled directly, without
 * frames. The fixture's list of notes records which callbacks ran and in what order. An expected
 * position follows from the total time advanced since the tween began, so changing one wait shifts
 * the numbers after it.
 */
#include "engine/tween/tween.hpp"

#include <gmock/gmock.h>

#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/frames.hpp"

namespace vialto {
namespace {

using test::RunFor;
using test::RunFrames;
using testing::ElementsAre;

constexpr float kNear = 1e-3f;

struct Panel final : Component {
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    Vec2 AnchoredPosition() const { return position; }
    void SetAnchoredPosition(Vec2 value) { position = value; }

    // The coroutine keeps its own copy of the pointer, so the use count tells a test whether its
    // frame is gone. The value says how many of the two awaits have finished.
    Task<> Slide(std::shared_ptr<int> progress) {
        co_await Tween::MoveY(*this, 100, 500ms).Ease(Ease::Linear);
        *progress = 1;
        co_await Tween::Fade(*this, 0, 500ms);
        *progress = 2;
    }

    float alpha = 1;
    Vec2 position{7, 0};
};

class TweenTest : public testing::Test {
protected:
    std::function<void()> Note(const std::string& what) {
        return [this, what] { _notes.push_back(what); };
    }
    float X() const { return _object.LocalPosition().x; }

    SceneObject& _object = SceneObject::Create("Object");
    std::vector<std::string> _notes;
};

TEST(EaseTest, EveryCurveRunsFromZeroToOneWithoutAJump) {
    // The loop stops at OutBounce, so a curve declared after it would not be sampled.
    for (int index = 0; index <= static_cast<int>(Ease::OutBounce); ++index) {
        float last = 0;
        for (int step = 0; step <= 1000; ++step) {
            const float value = Evaluate(static_cast<Ease>(index), static_cast<float>(step) / 1000);
            // The first sample is compared with 0, which checks the start of the curve as well as
            // its smoothness.
            ASSERT_NEAR(value, last, 0.02f) << "ease " << index << " at " << step;
            last = value;
        }
        EXPECT_EQ(last, 1);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactlyOnTime) {
    Tween::LocalMoveX(_object, 20, 1s).Ease(Ease::Linear).Delay(500ms).OnStart(Note("start")).OnComplete(Note("end"));
    RunFor(400ms);
    _object.SetLocalPosition({10, 3});
    EXPECT_TRUE(_notes.empty());
    RunFor(600ms);
    // One second has passed: 500 ms of delay and half of the move. From the 10 set during the
    // delay, half way to 20 is 15; a start read at creation would give 10.
    EXPECT_NEAR(X(), 15, kNear);
    RunFor(500ms);
    EXPECT_EQ(_object.LocalPosition(), Vec2(20, 3));
    EXPECT_THAT(_notes, ElementsAre("start", "end"));
}

TEST_F(TweenTest, ATweenOfNoTimeCompletesInTheNextFrame) {
    const Tween tween = Tween::Scale(_object, 2, 0s).OnComplete(Note("end"));
    EXPECT_TRUE(_notes.empty());
    RunFrames();
    EXPECT_EQ(_object.LocalScale(), Vec2(2));
    EXPECT_THAT(_notes, ElementsAre("end"));
    EXPECT_TRUE(tween.Completion().IsCompleted());
}

TEST_F(TweenTest, ASequenceKeepsItsOrderEvenWithinOneLongFrame) {
    Tween::Sequence(_object)
        .Append(Tween::LocalMoveX(_object, 10, 4ms).OnComplete(Note("there")))
        .Join(Tween::Scale(_object, 3, 6ms).OnComplete(Note("grown")))
        .AppendInterval(1ms)
        .AppendCallback(Note("between"))
        .Append(Tween::LocalMoveX(_object, 20, 1s).Ease(Ease::Linear))
        .OnComplete(Note("end"));
    RunFrames();
    EXPECT_THAT(_notes, ElementsAre("there", "grown", "between"));
    // The joined pair takes 6 ms, the longer of the two, and the interval 1 ms. The rest of the
    // frame, about 10 ms, already goes to the last move: 10 + 10 * 0.01 = 10.1.
    EXPECT_NEAR(X(), 10.1f, 0.01f);
    RunFor(1s);
    EXPECT_EQ(X(), 20);
    EXPECT_EQ(_notes.back(), "end");
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsRestartOrSwingBack) {
    const auto outAndOn = [this] {
        _object.SetLocalPosition({0, 0});
        return Tween::Sequence(_object)
            .AppendCallback(Note("round"))
            .Append(Tween::LocalMoveX(_object, 10, 500ms).Ease(Ease::Linear))
            .Append(Tween::LocalMoveX(_object, 30, 500ms).Ease(Ease::Linear));
    };
    const Tween endless = outAndOn().Loop(Tween::kForever);
    RunFor(2250ms);
    // A round lasts 1 s, so 2250 ms is 250 ms into the third: half way from 0 to 10, with three
    // rounds noted.
    EXPECT_NEAR(X(), 5, kNear);
    EXPECT_EQ(_notes.size(), 3);
    // An endless tween has to be killed here, or it would go on writing x against the next
    // sequence and stay in the active count.
    endless.Kill();

    outAndOn().Loop(2, LoopType::Yoyo);
    RunFor(1250ms);
    // The second loop runs backwards: 250 ms after the turn at 30, the step between 10 and 30 is
    // half undone.
    EXPECT_NEAR(X(), 20, kNear);
    RunFor(750ms);
    EXPECT_NEAR(X(), 0, kNear);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, APathIsInTheWorldAndAPunchComesBackToRest) {
    _object.SetLocalScale(2);
    SceneObject& child = _object.AddChild("Child");
    Tween::Path(child, {{4, 0}, {4, 0}, {4, 8}}, {500ms, 0s, 1s});
    RunFor(1s);
    // The first two legs end at 500 ms, as the second takes no time. Half of the last leg leads to
    // (4, 4) in the world, though the parent's scale of 2 makes that (2, 2) locally.
    EXPECT_NEAR(glm::distance(child.Position(), Vec2(4, 4)), 0, kNear);
    RunFor(500ms);

    Tween::Punch(child, {0, 1}, 500ms, 8, 0);
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames();
        ASSERT_GE(child.LocalPosition().y, 4) << "without elasticity it never dips";
        if (frame == 3) EXPECT_GT(child.LocalPosition().y, 4.9f);
    }
    EXPECT_EQ(child.Position(), Vec2(4, 8));
}

TEST_F(TweenTest, KillingLeavesOtherTargetsAndRunsNoCallback) {
    auto& panel = _object.Add<Panel>();
    Tween::LocalMoveX(_object, 10, 1s).OnComplete(Note("move"));
    Tween::Fade(panel, 0, 1s).OnComplete(Note("fade"));
    // This kills the tweens of the object while they run. The panel sits on the same object but is
    // a target of its own, so its fade and this tween go on.
    Tween::Value(panel, 0, 1, 1s, [this](float) { Tween::KillAll(_object); });
    RunFor(1s);
    EXPECT_LT(X(), 1);
    EXPECT_THAT(_notes, ElementsAre("fade"));
}

TEST_F(TweenTest, ATweenMayKillItselfOrDestroyItsTarget) {
    Tween::Value(_object, 0, 1, 0s, [this, alive = std::make_shared<int>()](float) {
        Tween::KillAll(_object);
        // Touches captured state after the kill, so the closure has to outlive the call that is
        // running it.
        ++*alive;
    }).OnComplete(Note("killed"));
    RunFrames();
    Tween::Sequence(_object).AppendCallback([this] { _object.DestroyNow(); }).AppendCallback(Note("after"));
    RunFrames(2);
    EXPECT_TRUE(_notes.empty());
}

TEST_F(TweenTest, OnlyRealTimeTweensRunDuringAPause) {
    Tween::LocalMoveX(_object, 10, 0s);
    Tween::Scale(_object, 2, 500ms).RealTime();
    FrameLoop::SetPaused(true);
    RunFor(500ms);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(_object.LocalScale(), Vec2(2));
}

TEST_F(TweenTest, DestroyingTheTargetFreesWhoeverAwaitsIt) {
    auto& panel = _object.Add<Panel>();
    const auto progress = std::make_shared<int>(0);
    panel.Slide(progress);
    RunFor(700ms);
    // At 700 ms the move is done and the fade is 200 ms in, so the coroutine is waiting on its
    // second await when the object goes.
    EXPECT_EQ(panel.position, Vec2(7, 100));
    _object.Destroy();
    RunFrames();
    EXPECT_EQ(LiveCoroutineCount(), 0);
    EXPECT_EQ(progress.use_count(), 1);
    RunFor(1s);
    EXPECT_EQ(*progress, 1);
}

TEST_F(TweenTest, AnExceptionEndsOnlyItsOwnTween) {
    // Exactly one exception is expected although the tween would last 1 s: it is dropped at the
    // first throw and not called again in later frames.
    test::ExpectBoundaryExceptions(1);
    Tween::Value(_object, 0, 1, 1s, [](float) { throw std::runtime_error("broken"); });
    Tween::LocalMoveX(_object, 10, 100ms);
    RunFor(100ms);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace vialto
