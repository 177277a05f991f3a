/*
 * Checks that work handed over from another thread runs in the main thread's frames, and in which
 * order. The worker thread is joined before RunFrames is called, so the queue is complete by then
 * and the vectors need no lock.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/log.hpp"
#include "engine/scene/frame_loop.hpp"
#include "mediation/core/exception_handler.hpp"
#include "mediation/core/mediation_behavior.hpp"
#include "support/frames.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(MediationBehaviorThread, ActionsFromAnyThreadRunInOrderInTheNextFrame) {
    MediationBehavior::Instance();
    std::vector<std::string> done;
    const auto note = [&](const char* what) { return [&done, what] { done.emplace_back(what); }; };
    std::jthread([&] {
        MediationBehavior::ExecuteInUpdate(note("first"));
        // The inner action is queued while the frame's actions are running, so it waits for the
        // following frame instead of prolonging this one.
        MediationBehavior::ExecuteInUpdate([&] { MediationBehavior::ExecuteInUpdate(note("next frame")); });
        MediationBehavior::ExecuteInUpdate(note("second"));
        MediationBehavior::RunOnMainThread(note("posted"));
    }).join();
    // Runs inside the call because this is already the main thread, hence ahead of what the worker
    // queued.
    MediationBehavior::RunOnMainThread(note("at once"));
    RunFrames();
    EXPECT_THAT(done, ElementsAre("at once", "posted", "first", "second"));
    RunFrames();
    EXPECT_EQ(done.back(), "next frame");
    EXPECT_THROW(MediationBehavior::RunOnMainThread(nullptr), std::invalid_argument);

    const Subscription focus = MediationBehavior::FocusChangedEvent().Subscribe([&](bool) { done.clear(); });
    FrameLoop::SetFocused(!FrameLoop::IsFocused());
    EXPECT_THAT(done, IsEmpty());
}

TEST(ExceptionHandlerThread, ReportsReachTheMainThreadWithoutImmediateRepeats) {
    std::vector<std::string> heard;
    const Subscription listening = ExceptionHandler::ExceptionEvent().Subscribe(
        [&](ExceptionType, const std::string& condition, const std::string&) { heard.push_back(condition); });
    ExceptionHandler::Install();
    ExceptionHandler::Install();

    std::jthread([] {
        // A report is dropped if it repeats the one directly before it, so the last "a" is heard
        // again after "b".
        for (const char* text : {"a", "a", "b", "a"}) Log::Write(LogType::Exception, text);
        Log::Error("no exception");
    }).join();
    EXPECT_THAT(heard, IsEmpty());
    RunFrames();
    EXPECT_THAT(heard, ElementsAre("a", "b", "a"));
}

}  // namespace
}  // namespace vialto::admux
