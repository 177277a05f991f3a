/*
 * Lets a worker and the frame compete for one bitmap: whichever thread moves the state from queued
 * to making runs the maker, and the release store of done publishes the result to the thread that
 * takes it.
 */
#include "engine/render/bitmap_job.hpp"

#include "base/log.hpp"
#include "base/workers.hpp"

namespace vialto {

std::shared_ptr<BitmapJob> BitmapJob::Start(Maker make, Late late, Workers workers) {
    std::shared_ptr<BitmapJob> job(new BitmapJob(std::move(make), late));
    // The closure shares ownership, so the job outlives a caller that drops its pointer early.
    auto run = [job] { job->MakeIfNotBegun(); };
    if (workers == Workers::Text) {
        vialto::Workers::RunText(std::move(run));
    } else {
        vialto::Workers::RunForFrame(std::move(run));
    }
    return job;
}

bool BitmapJob::MakeIfNotBegun() {
    int queued = kQueued;
    if (!_state.compare_exchange_strong(queued, kMaking, std::memory_order_acq_rel)) return false;
    Guard([&] { _bitmap = _make(); });
    // Frees what the maker captured; under MakeToo it must stay, as Take may be calling it right
    // now.
    if (_late == Late::Wait) _make = nullptr;
    _state.store(kDone, std::memory_order_release);
    _state.notify_all();
    return true;
}

Bitmap BitmapJob::Take() {
    if (MakeIfNotBegun() || _state.load(std::memory_order_acquire) == kDone) return std::move(_bitmap);
    if (_late == Late::MakeToo) {
        // The worker's bitmap, when it comes, is left to go with the job.
        Bitmap made;
        Guard([&] { made = _make(); });
        return made;
    }
    for (int state = _state.load(std::memory_order_acquire); state != kDone;
         state = _state.load(std::memory_order_acquire)) {
        _state.wait(state, std::memory_order_acquire);
    }
    return std::move(_bitmap);
}

}  // namespace vialto
