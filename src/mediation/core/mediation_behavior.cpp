/*
 * Gives the library a component in the frame loop and a queue that other threads can fill for it.
 * `ExecuteInUpdate` adds actions under a lock, and `OnFrame` takes the whole batch and runs it on
 * the main thread. The queue exists apart from the component, but runs only once `Instance` has
 * created it.
 */
#include "mediation/core/mediation_behavior.hpp"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/immortal.hpp"
#include "base/main_queue.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto::admux {
namespace {

struct AdEventsQueue {
    std::mutex mutex;
    std::vector<MediationBehavior::Action> actions;
    /// Spares the lock in the many frames with nothing to do.
    std::atomic<bool> empty = true;
};

AdEventsQueue& TheQueue() {
    static Immortal<AdEventsQueue> queue;
    return *queue;
}

std::vector<MediationBehavior::Action> TakeQueuedActions() {
    AdEventsQueue& queue = TheQueue();
    if (queue.empty) return {};
    const std::scoped_lock lock(queue.mutex);
    queue.empty = true;
    // Empties the queue under the lock, but the actions run after it is released. An action may
    // thus queue another without a deadlock; the new one waits for the next frame.
    return std::exchange(queue.actions, {});
}

}  // namespace

MediationBehavior& MediationBehavior::Instance() {
    static Immortal<Handle<MediationBehavior>> instance;
    if (!*instance) *instance = SceneObject::Create("ZenitMediation").Add<MediationBehavior>();
    return **instance;
}

void MediationBehavior::RunOnMainThread(Action action) {
    // Checked before the thread is, so an empty action throws at its caller and not later in the
    // main queue.
    if (!action) throw std::invalid_argument("The action can not be null.");
    if (MainQueue::IsMainThread()) {
        action();
    } else {
        MainQueue::Post(std::move(action));
    }
}

void MediationBehavior::ExecuteInUpdate(Action action) {
    AdEventsQueue& queue = TheQueue();
    const std::scoped_lock lock(queue.mutex);
    queue.actions.push_back(std::move(action));
    queue.empty = false;
}

void MediationBehavior::InvokeInUpdate(const Event<>& event) {
    ExecuteInUpdate([&event] { event.Raise(); });
}

Event<bool>& MediationBehavior::FocusChangedEvent() {
    static Immortal<Event<bool>> event;
    return *event;
}

void MediationBehavior::OnCreate() {
    Object().KeepAcrossScenes();
}

void MediationBehavior::OnFrame() {
    for (const Action& action : TakeQueuedActions()) {
        if (action) action();
    }
}

void MediationBehavior::OnFocus(bool focused) {
    FocusChangedEvent().Raise(focused);
}

}  // namespace vialto::admux
