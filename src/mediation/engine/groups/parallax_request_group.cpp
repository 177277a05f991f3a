/*
 * Sends one request a frame without waiting for its outcome, gathers the ads through Collect and
 * picks the best when all have ended.
 */
#include "mediation/engine/groups/parallax_request_group.hpp"

#include "base/task_tools.hpp"
#include "mediation/cache/ad_finder.hpp"
#include "mediation/util/waits.hpp"

namespace vialto::admux {
namespace {

/// Starting a native load is slow enough that several in one frame would show as a stutter.
FrameWait Interval4ParallaxRequest() {
    return WaitForFrames(1);
}

// Shares ownership of the list, so it lives as long as a request may still add to it. A failed
// request gives null and adds nothing.
Task<> Collect(Task<AdPtr> outcome, std::shared_ptr<std::vector<AdPtr>> loaded) {
    if (AdPtr ad = co_await outcome) loaded->push_back(std::move(ad));
}

}  // namespace

Task<GroupResult> ParallaxRequestGroup::StartRequestGroup() {
    const auto loaded = std::make_shared<std::vector<AdPtr>>();
    std::vector<Task<>> running;
    for (const AdParameter& unit : Requests()) {
        IRequest& request = ToRequest(unit);
        co_await Interval4ParallaxRequest();
        running.push_back(Collect(Send(request), loaded));
    }
    co_await WhenAll(std::move(running));

    // An ad that did load wins even if the group was cancelled meanwhile. The cancellation only
    // decides which error is given when there is none.
    if (AdPtr best = AdFinder::FindBestAd(*loaded)) co_return GroupResult::WithSuccess(std::move(best));
    co_return GroupResult::WithFailed(IsCanceled() ? MediationError::ByStopLoadInvalidated
                                                   : MediationError::ByAllPlatformFailed);
}

}  // namespace vialto::admux
