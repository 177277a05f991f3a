/*
 * Keeps an event's listeners as shared slots and calls them from a copy of the list. A slot's
 * `event` becomes null when `Clear` or its subscription removes it, which is how a running raise
 * knows to skip it. Slots whose owner has died are passed over until the next `Add` drops them.
 */
#include "base/event.hpp"

#include <algorithm>

#include "base/log.hpp"

namespace vialto {

EventBase::~EventBase() {
    Clear();
}

size_t EventBase::ListenerCount() const {
    return std::ranges::count_if(_slots, [](const auto& slot) { return slot->owner.IsAlive(); });
}

void EventBase::Clear() {
    // The list is emptied first, since freeing a listener can run code that comes back to this
    // event.
    const auto dropped = std::exchange(_slots, {});
    for (const auto& slot : dropped) slot->event = nullptr;
}

Subscription EventBase::Add(Slot* adopted, Lifetime owner) {
    // Freeing a listener can unsubscribe another, so the dead are freed only once the list is whole again.
    std::vector<std::shared_ptr<Slot>> dead;
    std::erase_if(_slots, [&](const auto& slot) {
        if (slot->owner.IsAlive()) return false;
        dead.push_back(slot);
        return true;
    });

    adopted->event = this;
    adopted->owner = std::move(owner);
    // Holding the slot weakly lets the subscription outlive both listener and event.
    return Subscription([weak = std::weak_ptr(_slots.emplace_back(adopted))] {
        const auto slot = weak.lock();
        if (slot && slot->event) std::erase(std::exchange(slot->event, nullptr)->_slots, slot);
    });
}

void EventBase::ForEach(const std::function<void(Slot&)>& call) const {
    // The copy also keeps a listener alive while it unsubscribes itself.
    const auto snapshot = _slots;
    for (const auto& slot : snapshot) {
        if (slot->event && slot->owner.IsAlive()) Guard([&] { call(*slot); });
    }
}

}  // namespace vialto
