/*
 * Tests waiting across threads and frames: posts to the main thread, operations completed
 * elsewhere, routines and events hosted by AppHandlerContext, and the shared Firebase check. The
 * tests move frames and time themselves with RunFrames, RunFor and Finish, so what another thread
 * hands over takes effect on the main thread only after one of these.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/scene/scenes.hpp"
#include "engine/scene/wait.hpp"
#include "framework/runtime/app_handler_context.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "framework/runtime/operations.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using test::Finish;
using test::RunFor;
using test::RunFrames;
using testing::ElementsAre;

using WaitingTest = test::FrameworkTest;

// Tells whether the code after a co_await runs on the main thread. The awaitable is taken by value
// so that it lives in the coroutine frame; a reference to a temporary would dangle after the first
// suspension.
template <class Awaitable>
Task<bool> ResumesOnMain(Awaitable awaitable) {
    co_await awaitable;
    co_return MainThreadSyncContext::IsMainThread();
}

TEST_F(WaitingTest, PostIsInlineOnTheMainThreadAndDeferredFromOthers) {
    std::vector<bool> ranOnMain;
    const auto note = [&] { ranOnMain.push_back(MainThreadSyncContext::IsMainThread()); };
    MainThreadSyncContext::Post(nullptr);
    MainThreadSyncContext::Post(note);
    // Joined before any frame runs, so the note is queued but not yet called, and the list still
    // has one entry.
    std::thread([&] { MainThreadSyncContext::Post(note); }).join();
    EXPECT_THAT(ranOnMain, ElementsAre(true));
    RunFrames();
    EXPECT_THAT(ranOnMain, ElementsAre(true, true));
}

TEST_F(WaitingTest, OperationsCompletedOnOtherThreadsResumeOnTheMainThread) {
    constexpr int kThreads = 4;
    constexpr int kSyncsEach = 250;
    // The threads count to 4 * 250 = 1000 of 1001, so this is still running when they are done,
    // and the single Sync further down completes it.
    const CountOperation count(kThreads * kSyncsEach + 1);
    const CallbackOperation<std::string> callback;
    const Task<bool> counted = ResumesOnMain(count);
    const Task<bool> called = ResumesOnMain(callback);
    {
        // The jthreads join at the end of this block, so every Sync and notification has been made
        // before the checks.
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            // The copies captured here complete the originals outside, so copies of an operation
            // share one state. All four threads notify, and the later calls must do no harm.
            threads.emplace_back([count, callback] {
                for (int sync = 0; sync < kSyncsEach; ++sync) count.Sync();
                callback.NotifyCompleted("done");
            });
        }
    }
    EXPECT_TRUE(Finish(called));
    EXPECT_EQ(callback.GetResult(), "done");
    EXPECT_TRUE(counted.IsRunning());

    std::thread([count] { count.Sync(); }).join();
    EXPECT_TRUE(Finish(counted));
}

TEST_F(WaitingTest, AnOperationRunsItsListenersOnceAndKeepsItsError) {
    const CallbackOperation<> operation;
    std::string heard;
    operation.OnCompleted([&] { heard += 'a'; });
    operation.Listen([&] { heard += 'b'; });
    EXPECT_THROW(operation.GetResult(), std::logic_error);

    operation.NotifyCompleted(std::make_exception_ptr(std::runtime_error("boom")));
    // The operation is already complete, so this runs nobody again: "a" and "b" are each heard
    // once.
    operation.Callback();
    // A listener that comes after completion is called at once.
    operation.Listen([&] { heard += 'c'; });
    EXPECT_EQ(heard, "abc");
    EXPECT_THROW(operation.OnCompleted([] {}), std::logic_error);
    EXPECT_THROW(ResumesOnMain(operation).Result(), std::runtime_error);
    EXPECT_TRUE(CountOperation(0).IsCompleted());
}

// Counts once when started and once per frame. The count rises from 0, so a throwAt of -1 is never
// met and the routine is endless, while 3 throws on the second frame.
Task<> CountFrames(int* frames, int throwAt) {
    while (++*frames != throwAt) co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(WaitingTest, AHostedRoutineEndsByItsHandleItsErrorOrTheHost) {
    IContext& host = IContext::HostContext();
    int stopped = 0;
    int failing = 0;
    int endless = 0;
    const Task<> handle = host.StartFrameStepRoutine(CountFrames(&stopped, -1));
    const Task<bool> awaiter = ResumesOnMain(host.StartFrameStepRoutine(CountFrames(&failing, 3)));
    host.StartFrameStepRoutine(CountFrames(&endless, -1));

    // Stopped before any frame, so only the count made at its start remains.
    host.StopFrameStepRoutine(handle);
    RunFrames(4);
    EXPECT_THROW(awaiter.Result(), std::runtime_error);

    // Destroying the host ends what it still runs: `endless` has 1 from the start and 4 from the
    // frames, and the two frames that follow add nothing.
    AppHandlerContext::DestroySingleton();
    RunFrames(2);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(endless, 5);
    EXPECT_EQ(LiveCoroutineCount(), 0);
}

TEST_F(WaitingTest, EverybodyHearsOfTheFirstFrameOnce) {
    int heard = 0;
    const Subscription early = IContext::HostContext().OnFirstFrameEvent([&] { ++heard; });
    // Unsubscribed at once; had it stayed, the count would be 100 higher.
    IContext::HostContext().OnFirstFrameEvent([&] { heard += 100; }).Reset();
    EXPECT_EQ(heard, 0);

    RunFrames(2);
    // The first frame is past, so this handler is called during the subscription itself.
    const Subscription late = IContext::HostContext().OnFirstFrameEvent([&] { ++heard; });
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(InitializerUtils::WaitForFirstFrameStarted().IsCompleted());
}

TEST_F(WaitingTest, MinuteTicksRunFromTheFirstHandlerToTheLast) {
    int ticks = 0;
    const auto listen = [&] { return AppHandlerContext::Instance().OnEveryMinuteEvent([&] { ++ticks; }); };
    Subscription first = listen();
    RunFor(59s);
    // Joins the minute already running: both handlers tick at 60 seconds, though this one has
    // waited only one.
    Subscription second = listen();
    EXPECT_EQ(ticks, 0);
    RunFor(2s);
    EXPECT_EQ(ticks, 2);

    first.Reset();
    // Goes from 61 to 151 seconds and so passes a single full minute, the one at 120.
    RunFor(90s);
    EXPECT_EQ(ticks, 3);

    // With no handler left the clock stops, and the next one begins a fresh minute. Had the old
    // one run on, it would have ticked at 180 seconds, within the 59 that follow.
    second.Reset();
    second = listen();
    RunFor(59s);
    EXPECT_EQ(ticks, 3);
    RunFor(2s);
    EXPECT_EQ(ticks, 4);
}

TEST_F(WaitingTest, TheOneHostAndWhatIsAttachedSurviveSceneLoads) {
    int frames = 0;
    Subscription update;
    // Unsubscribes from inside its own callback on the third frame. The variable is declared
    // beforehand so that the lambda can capture it.
    update = IContext::HostContext().OnUpdateEvent([&] {
        if (++frames == 3) update.Reset();
    });
    const Handle<SceneObject> child = SceneObject::Create("Child");
    IContext::HostContext().AttachChild(child.Get(), true);
    const Handle<SceneObject> rival = SceneObject::Create("Rival");
    rival->Add<AppHandlerContext>();
    // A second host is not accepted: adding it destroys the object it was put on, and the handle
    // turns false.
    EXPECT_FALSE(rival);

    Scenes::Register("Next", [] {});
    Scenes::Load("Next");
    RunFrames(5);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(child->Parent()->Name(), "AppHandlerContext");
    EXPECT_EQ(child->Parent()->Components().size(), 1U);
}

TEST_F(WaitingTest, FirebaseIsCheckedOnceAfterTheFirstFrame) {
    const Task<InitResult> first = FirebaseUtil::Instance().Initialize();
    const Task<InitResult> second = FirebaseUtil::Instance().Initialize();
    EXPECT_THAT(Journal("firebase_app"), testing::IsEmpty());

    EXPECT_EQ(Finish(first), InitResult::Success);
    // The second caller shares the first one's check, so its result is there without further
    // frames and the journal holds a single call.
    EXPECT_EQ(second.Result(), InitResult::Success);
    EXPECT_THAT(test::FieldOf(Journal("firebase_app"), "call"), ElementsAre("check"));
}

TEST_F(WaitingTest, AFailedFirebaseCheckStaysFailedAfterTheRepair) {
    StartPhone(R"({"faults": {"firebase_app.check": {"mode": "fail"}}})");
    EXPECT_EQ(Finish(FirebaseUtil::Instance().Initialize()), InitResult::Failure);
    RunFor(1s);
    // The repair was tried, yet the stored Failure is returned at once and no second check is
    // made.
    EXPECT_EQ(FirebaseUtil::Instance().Initialize().Result(), InitResult::Failure);
    EXPECT_THAT(test::FieldOf(Journal("firebase_app"), "call"), ElementsAre("check", "fix"));
}

}  // namespace
}  // namespace vialto::nimbra
