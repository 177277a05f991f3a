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

    /// Hands `make` to a worker at once. It must need nothing that another thread may change meanwhile.
    static std::shared_ptr<BitmapJob> Start(Maker make);

    /// Blocks until the bitmap is made, making it here if no worker has begun, and hands it over; once only. A failed
    /// making is logged and gives an empty bitmap.
    Bitmap Take();

private:
    enum State : int { kQueued, kMaking, kDone };

    explicit BitmapJob(Maker make) : _make(std::move(make)) {}
    /// Whether this thread made it.
    bool MakeIfNotBegun();

    Maker _make;
    Bitmap _bitmap;
    std::atomic<int> _state{kQueued};
};

}  // namespace vialto
