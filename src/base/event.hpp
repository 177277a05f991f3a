#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/mortal.hpp"
#include "base/subscription.hpp"

namespace vialto {

/// The part of `Event` that doesn't depend on its arguments.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    size_t ListenerCount() const;
    bool HasListeners() const { return ListenerCount() > 0; }

    /// Drops every listener.
    void Clear();

protected:
    struct Slot {
        virtual ~Slot() = default;
        EventBase* event = nullptr;
        Lifetime owner;
    };

    ~EventBase();

    Subscription Add(Slot* adopted, Lifetime owner);
    void ForEach(const std::function<void(Slot&)>& call) const;

private:
    std::vector<std::shared_ptr<Slot>> _slots;
};

/// Calls its listeners in the order they subscribed. One added during a raise waits for the next; one removed during
/// it isn't called. A listener's exception is logged and the others still run. Main thread only.
template <class... Args>
class Event final : public EventBase {
public:
    using Listener = std::function<void(Args...)>;

    /// Listens for as long as the returned subscription lives.
    Subscription Subscribe(Listener listener) { return Add(new TypedSlot(std::move(listener)), Lifetime()); }

    /// Listens for as long as `owner` lives.
    void Subscribe(const Mortal& owner, Listener listener) {
        Add(new TypedSlot(std::move(listener)), owner.Life()).Detach();
    }

    void Raise(Args... args) const {
        ForEach([&](Slot& slot) { static_cast<TypedSlot&>(slot).listener(args...); });
    }

private:
    struct TypedSlot final : Slot {
        explicit TypedSlot(Listener call) : listener(std::move(call)) {}
        Listener listener;
    };
};

}  // namespace vialto
