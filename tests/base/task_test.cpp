/*
 * Exercises coroutine tasks from start to outcome: results, failures, abandonment, stopping, time
 * limits and the way back from background threads. Most tests drive a TaskSource by hand and watch
 * what happens to the PlusOne coroutines that wait on it, while LiveCoroutineCount shows whether
 * their frames are gone. The last test puts an Event through listeners that change or destroy it
 * while it is being raised.
 */
#include <gmock/gmock.h>

#include "base/event.hpp"
#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "support/frames.hpp"

namespace vialto::test {
namespace {

using testing::ElementsAre;

// Takes the task by value so that the coroutine's own frame keeps it while it waits.
Task<int> PlusOne(Task<int> input) {
    co_return co_await input + 1;
}

std::exception_ptr Failure(const char* message) {
    return std::make_exception_ptr(std::runtime_error(message));
}

// Being Mortal ties the coroutine to its object: once the object is dead, the coroutine must not
// resume and touch `total`.
struct Counter : Mortal {
    Task<> AddWhenReady(Task<int> amount) { total += co_await amount; }
    int total = 0;
};

TEST(Task, RunsAtOnceAndServesEveryAwaiterWithTheFirstOutcome) {
    EXPECT_EQ(PlusOne(CompletedTask(1)).Result(), 2);

    const TaskSource<int> source;
    const Task<int> first = PlusOne(source.GetTask());
    const Task<int> second = PlusOne(first);
    const Task<int> third = PlusOne(first);
    // Asking for the result too early throws rather than waits.
    EXPECT_THROW(first.Result(), std::logic_error);
    source.SetResult(10);
    // Has no effect: the source keeps 10, so `first` gives 11 and both tasks that await it give
    // 12.
    source.SetResult(99);
    EXPECT_EQ(second.Result(), 12);
    EXPECT_EQ(third.Result(), 12);
    EXPECT_EQ(source.GetTask().Result(), 10);
}

TEST(Task, KeepsItsExceptionAndLogsOnlyOneThatNobodySaw) {
    const int before = Log::ExceptionCount();
    {
        const TaskSource<int> source;
        const Task<int> seen = PlusOne(source.GetTask());
        source.SetException(Failure("seen"));
        // Reading the result counts as seeing the failure, so nothing is logged when the task goes
        // at the end of the block.
        EXPECT_THROW(seen.Result(), std::runtime_error);
    }
    EXPECT_EQ(Log::ExceptionCount(), before);

    const TaskSource<int> source;
    // The returned task is dropped at once, but the coroutine still waits on the source and fails
    // with nobody to see it.
    PlusOne(source.GetTask());
    source.SetException(Failure("dropped"));
    ExpectBoundaryExceptions(1);
}

TEST(Task, AbandonedSourceFreesTheWholeChain) {
    Task<int> outer;
    {
        const TaskSource<int> source;
        outer = PlusOne(PlusOne(source.GetTask()));
        EXPECT_EQ(LiveCoroutineCount(), 2);
    }
    // An abandoned task is in a third state, neither running nor completed, and whatever awaits it
    // ends up there too.
    EXPECT_FALSE(outer.IsRunning() || outer.IsCompleted());
    EXPECT_FALSE(PlusOne(outer).IsRunning());
    EXPECT_EQ(LiveCoroutineCount(), 0);
}

TEST(Task, NeverResumesOnceStoppedOrItsOwnerIsDead) {
    const TaskSource<int> source;
    Counter survivor;
    survivor.AddWhenReady(source.GetTask());
    survivor.AddWhenReady(source.GetTask()).Stop();
    // The counter dies at the end of this statement, before the source has its result. With the
    // stopped call above, that leaves one addition, so the total is 5 and not 10.
    std::make_unique<Counter>()->AddWhenReady(source.GetTask());
    source.SetResult(5);
    EXPECT_EQ(survivor.total, 5);
    EXPECT_EQ(LiveCoroutineCount(), 0);
}

TEST(Task, WhenAllWaitsForEveryTaskEvenAfterAFailure) {
    const TaskSource<int> slow;
    const TaskSource<int> failing;
    const auto values = WhenAll<int>({slow.GetTask(), CompletedTask(2)});
    const auto failed = WhenAll<int>({failing.GetTask(), slow.GetTask()});
    failing.SetException(Failure("first"));
    // One failure is already certain, yet the joint task runs on until `slow` has finished as
    // well.
    EXPECT_TRUE(failed.IsRunning());
    slow.SetResult(1);
    EXPECT_THAT(values.Result(), ElementsAre(1, 2));
    EXPECT_EQ(MessageOf(failed.Error()), "first");
}

TEST(Task, TimeOutsEndEvenWhenTheTaskIsAbandoned) {
    const Task<bool> inTime = CompletesWithin(Sleep(1s), 2s);
    const Task<bool> late = CompletesWithin(Sleep(3s), 2s);
    // The temporary source dies with this statement, so its task can never complete and only the
    // time limit can end the wait.
    const Task<bool> abandoned = CompletesWithin(TaskSource<>().GetTask(), 2s);
    RunFor(1s);
    EXPECT_TRUE(inTime.Result());
    EXPECT_TRUE(late.IsRunning());
    RunFor(1s);
    EXPECT_FALSE(late.Result());
    EXPECT_FALSE(abandoned.Result());
}

TEST(TaskThreads, BackgroundOutcomesArriveOnTheMainThread) {
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 200; ++i) {
        // A job run on the main thread would give -1 and so 0 in the end. The last one, run
        // elsewhere, gives 199 and so 200.
        tasks.push_back(PlusOne(RunInBackground([i] { return MainQueue::IsMainThread() ? -1 : i; })));
    }
    const Task<> failing = RunInBackground([] { throw std::runtime_error("no"); });
    Workers::WaitIdle();
    // The workers are done, but their outcomes still wait for the main thread to take them in.
    EXPECT_TRUE(tasks.front().IsRunning());
    EXPECT_EQ(Finish(WhenAll(tasks)).back(), 200);
    EXPECT_THROW(Finish(failing), std::runtime_error);
}

TEST(TaskThreads, SerialQueueKeepsOrderAndFinishesBeforeItDies) {
    std::vector<int> order;
    {
        // Destroying the queue at the end of the block waits for its jobs, so all three have
        // posted by then.
        SerialQueue queue("Test");
        for (int i = 0; i < 3; ++i) queue.Run([&order, i] { MainQueue::Post([&order, i] { order.push_back(i); }); });
    }
    // Resetting the returned handle cancels the post, so -1 never reaches the list.
    MainQueue::PostAfter(0s, [&] { order.push_back(-1); }).Reset();
    RunFrames();
    EXPECT_THAT(order, ElementsAre(0, 1, 2));
}

TEST(Event, SurvivesListenersThatThrowSubscribeUnsubscribeOrDestroyIt) {
    auto event = std::make_unique<Event<int>>();
    auto owner = std::make_unique<Counter>();
    std::vector<std::string> heard;
    Subscription removed;
    Subscription added;
    const Subscription first = event->Subscribe([&](int round) {
        heard.emplace_back("first");
        // Destroys the event in the middle of its own round: "added" and "last" are not called any
        // more, and the subscriptions outlive the event.
        if (round == 2) return event.reset();
        removed.Reset();
        owner.reset();
        // A listener added during a round is not called until the next one.
        added = event->Subscribe([&](int) { heard.emplace_back("added"); });
        throw std::runtime_error("listener");
    });
    removed = event->Subscribe([&](int) { heard.emplace_back("removed"); });
    event->Subscribe(*owner, [&](int) { heard.emplace_back("owned"); });
    const Subscription last = event->Subscribe([&](int) { heard.emplace_back("last"); });

    event->Raise(1);
    // "first", "last" and "added" remain; the other two were let go during the round, before their
    // turn came.
    EXPECT_EQ(event->ListenerCount(), 3u);
    event->Raise(2);
    EXPECT_THAT(heard, ElementsAre("first", "last", "first"));
    ExpectBoundaryExceptions(1);
}

}  // namespace
}  // namespace vialto::test
