#pragma once

#include <functional>
#include <utility>

namespace vialto {

/// Keeps a listener or timer registered for as long as it lives. It may outlive what it subscribed to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        const Subscription replaced(std::exchange(_cancel, std::exchange(other._cancel, nullptr)));
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Unsubscribes now.
    void Reset() {
        if (const auto cancel = std::exchange(_cancel, nullptr)) cancel();
    }

    /// Leaves the listener registered for good. Only for listeners that refer to nothing which can die first.
    void Detach() { _cancel = nullptr; }

    explicit operator bool() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

}  // namespace vialto
