/*
 * Runs an Animator through test time and checks its state, the values its tracks write and the
 * events its clips raise. The fixture builds a graph of three states whose tracks write _cover and
 * whose events append to _notes. A test sets triggers, lets frames pass and reads those two.
 */
#include "engine/animator/animator.hpp"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.hpp"
#include "support/frames.hpp"

namespace vialto {
namespace {

using test::RunFor;
using test::RunFrames;
using testing::ElementsAre;

/// A cover that closes on "In" and, once closed, opens on "Out".
class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        const auto cover = [this](float value) { _cover = value; };
        _animator.AddState("Idle", AnimationClip().Track(cover, {{0s, 0}}))
            .AddState("In", AnimationClip(1s).Track(cover, {{0s, 0}, {1s, 1, Ease::Linear}}).At(1s, Note("closed")))
            .AddState("Out", AnimationClip(5ms).At(5ms, Note("open")).At(0s, Note("opening")))
            .AddTransition("Idle", "In", "In")
            .AddExitTransition("In", "Out", "Out")
            .AddExitTransition("Out", "Idle");
    }

    std::function<void()> Note(const std::string& what) {
        return [this, what] { _notes.push_back(what); };
    }

    SceneObject& _object = SceneObject::Create("Cover");
    Animator& _animator = _object.Add<Animator>();
    std::vector<std::string> _notes;
    // Starts outside the tracks' range of 0 to 1, so that a written 0 shows.
    float _cover = -1;
};

TEST_F(AnimatorTest, ATriggerWaitsForItsTransitionAndIsUsedOnce) {
    _animator.SetTrigger("Out");
    RunFor(1s);
    EXPECT_EQ(_animator.CurrentState(), "Idle");

    _animator.SetTrigger("In");
    RunFor(500ms);
    EXPECT_NEAR(_cover, 0.5f, 1e-3f);
    RunFor(3s);
    // "Out" was set in Idle, which has no transition for it, so it stayed pending until "In"
    // ended.
    EXPECT_THAT(_notes, ElementsAre("closed", "opening", "open"));
    EXPECT_EQ(_animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, RebindingStartsOverAndForgetsTriggers) {
    _animator.SetTrigger("In");
    RunFor(500ms);
    _animator.SetTrigger("In");
    _animator.Rebind();
    EXPECT_EQ(_cover, 0);
    RunFor(2s);
    EXPECT_TRUE(_notes.empty());
}

TEST_F(AnimatorTest, ALoopRaisesItsEventsEveryRoundUntilOneDestroysIt) {
    int rounds = 0;
    const auto count = [&] {
        if (++rounds == 5) _object.DestroyNow();
    };
    _animator.AddState("Spin", AnimationClip(5ms).At(1ms, count).Loop()).Play("Spin");
    RunFrames();
    // Events at 1, 6, 11 and 16 ms fall in the first frame; the one at 21 ms falls in a later
    // frame and destroys the object, so no sixth follows.
    EXPECT_EQ(rounds, 4);
    RunFrames(3);
    EXPECT_EQ(rounds, 5);
}

}  // namespace
}  // namespace vialto
