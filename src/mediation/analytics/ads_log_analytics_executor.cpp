/*
 * Queues ad analytics events from posted actions and sends them on, one a frame, in the order they
 * were queued.
 */
#include "mediation/analytics/ads_log_analytics_executor.hpp"

#include <deque>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "engine/scene/wait.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/analytics/analysis_module.hpp"

namespace vialto::admux {
namespace {

struct QueuedEvent {
    std::string name;
    nimbra::EventParameters parameters;
};

std::deque<QueuedEvent>& EventsQueue() {
    static Immortal<std::deque<QueuedEvent>> queue;
    return *queue;
}

Task<> SendOneAFrame() {
    while (!EventsQueue().empty()) {
        co_await NextFrame();
        Guard([] { AnalysisModule::SendEvent(EventsQueue().front().name, EventsQueue().front().parameters); });
        // Removed only after sending, so the queue is never empty while this loop is waiting or
        // sending.
        EventsQueue().pop_front();
    }
}

}  // namespace

void AdsLogAnalyticsExecutor::Execute(std::string eventName, nimbra::EventParameters parameters) {
    nimbra::MainThreadSyncContext::Post([event = QueuedEvent{std::move(eventName), std::move(parameters)}] {
        EventsQueue().push_back(event);
        // A size of 1 means that the queue was empty and no loop is running. With more, the
        // running loop will reach the new event, and a second loop would send events twice.
        if (EventsQueue().size() == 1) SendOneAFrame();
    });
}

}  // namespace vialto::admux
