#pragma once

#include <functional>

#include "base/clock.hpp"
#include "base/subscription.hpp"

namespace vialto {

/// The way onto the main thread. The frame loop drains it once a frame, also while the game is paused.
class MainQueue {
public:
    using Action = std::function<void()>;

    static bool IsMainThread();

    /// Runs `action` in the next drain, never inside the call. From any thread.
    static void Post(Action action);

    /// Runs `action` in the first drain after `delay` of real time, unless the subscription has ended by then.
    /// From any thread.
    static Subscription PostAfter(Seconds delay, Action action);

    /// Runs what was posted before the call, then the timers that are due. False if there was nothing to run.
    static bool Drain();

    /// Takes the chance out of the order in which several threads post: a drain then goes thread by thread.
    static void MakeRepeatable();

    /// For `Workers`: gives the calling thread its place in that order.
    static void SetThreadRank(int rank);
};

}  // namespace vialto
