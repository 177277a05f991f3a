#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "engine/render/bitmap.hpp"

namespace vialto {

/// A bitmap that a worker makes while the frame goes on, for the frame to wait for at its end. Whoever needs it first
/// and finds it not yet begun makes it on the spot, so a wait never queues behind the workers' other jobs.
class BitmapJob {
public:
    using Maker = std::function<Bitmap()>;

    /// Who makes a bitmap that a worker is still making when it is needed.
    enum class Late {
        /// The worker: the one who needs it waits.
        Wait,
        /// The one who needs it, too, who then takes the bitmap that it made itself. For what a worker makes far more
        /// slowly the first times, such as letters in a font whose caches each thread fills for itself, where the main
        /// thread's are full.
        MakeToo,
    };

    /// Which workers make it.
    enum class Workers {
        /// Those of the frame, as many as the machine allows.
        Frame,
        /// The few that lay out text (see `vialto::Workers::RunText`).
        Text,
    };

    /// Hands `make` to a worker at once. It must need nothing that another thread may change meanwhile, and give the
    /// same bitmap on any thread.
    static std::shared_ptr<BitmapJob> Start(Maker make, Late late = Late::Wait, Workers workers = Workers::Frame);

    /// Hands the bitmap over, once only: making it here if no worker has begun, or if one has but not finished and
    /// `MakeToo` was asked, and otherwise blocking until the worker is done. A failed making is logged and gives an
    /// empty bitmap.
    Bitmap Take();

    /// Whether a worker is making it now: the one who needs it had better make others first.
    bool IsBeingMade() const { return _state.load(std::memory_order_acquire) == kMaking; }
    /// Makes it here, for a `Take` later, if no worker has begun.
    void MakeHereIfNotBegun() { (void)MakeIfNotBegun(); }

private:
    enum State : int { kQueued, kMaking, kDone };

    BitmapJob(Maker make, Late late) : _make(std::move(make)), _late(late) {}
    /// Whether this thread made it.
    bool MakeIfNotBegun();

    /// Kept until the end where two threads may make it.
    Maker _make;
    const Late _late;
    Bitmap _bitmap;
    std::atomic<int> _state{kQueued};
};

}  // namespace vialto
