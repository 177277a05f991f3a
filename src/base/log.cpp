/*
 * Writes log lines to standard error and then passes them to the listeners on the logging thread.
 * One process-wide state holds the switch, the exception count and the listeners. Its mutex guards
 * the list and each listener's call count, but is released around the call itself, so a listener
 * may log or unsubscribe. Unsubscribing waits on that count until calls on other threads have
 * ended.
 */
#include "base/log.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/immortal.hpp"

namespace vialto {
namespace {

struct Listening {
    explicit Listening(Log::Listener heard) : listener(std::move(heard)) {}

    const Log::Listener listener;
    // Guarded by the state's mutex.
    int running = 0;
    // A snapshot taken before the unsubscribing may still hold this entry; the flag keeps it from
    // being called.
    bool ended = false;
};

struct LogState {
    std::atomic<bool> enabled = true;
    std::atomic<int> exceptions = 0;

    // Never held while a listener runs: one that waits for a thread that logs would wait for ever.
    std::mutex mutex;
    std::condition_variable callEnded;
    // Ids rise, so listeners are called in the order in which they subscribed.
    std::map<int, std::shared_ptr<Listening>> listeners;
    int lastId = 0;
};

LogState& State() {
    static Immortal<LogState> state;
    return *state;
}

/// The listener that this thread is calling, if any.
thread_local const Listening* callingHere = nullptr;

std::string_view PrefixOf(LogType type) {
    switch (type) {
        case LogType::Error:
            return "error: ";
        case LogType::Assert:
            return "assert: ";
        case LogType::Warning:
            return "warning: ";
        case LogType::Exception:
            return "exception: ";
        case LogType::Log:
            break;
    }
    return "";
}

void Notify(LogType type, std::string_view message) {
    if (callingHere) return;  // A listener that logs would hear itself for ever.
    LogState& state = State();
    // Shared pointers keep the entries alive while listeners run and the map changes.
    std::vector<std::shared_ptr<Listening>> snapshot;
    {
        const std::scoped_lock lock(state.mutex);
        for (const auto& [id, listening] : state.listeners) snapshot.push_back(listening);
    }
    for (const auto& listening : snapshot) {
        {
            const std::scoped_lock lock(state.mutex);
            if (listening->ended) continue;
            // Counted under the same lock as the check above, so that an unsubscribing thread
            // either prevents this call or sees it and waits.
            ++listening->running;
        }
        callingHere = listening.get();
        // If the listener throws, Guard logs that while `callingHere` is still set: the exception
        // is counted and written, but reaches no listener, and the count below is still taken
        // back.
        Guard([&] { listening->listener(type, message); });
        callingHere = nullptr;
        {
            const std::scoped_lock lock(state.mutex);
            --listening->running;
        }
        // Waiters for different listeners share this condition, so waking just one could wake the
        // wrong one.
        state.callEnded.notify_all();
    }
}

void StopListening(int id) {
    LogState& state = State();
    std::unique_lock lock(state.mutex);
    const auto found = state.listeners.find(id);
    if (found == state.listeners.end()) return;
    const std::shared_ptr<Listening> listening = found->second;
    state.listeners.erase(found);
    listening->ended = true;
    // Calls on other threads end first; one on this thread is what unsubscribes.
    const int here = callingHere == listening.get() ? 1 : 0;
    // With one call on this thread and one on another, `running` is 2 and the wait ends at 1.
    // Waiting for 0 would block this thread on its own call.
    state.callEnded.wait(lock, [&] { return listening->running == here; });
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    // Read once, so that both decisions below agree even if another thread flips the switch.
    const bool enabled = IsEnabled();
    if (enabled || type == LogType::Error || type == LogType::Exception) {
        const std::string line = fmt::format("{}{}\n", PrefixOf(type), message);
        // One call for the whole line, newline included, keeps lines from several threads from
        // mixing.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (enabled) Notify(type, message);
}

void Log::Exception(const std::exception_ptr& error) {
    // Counted first, so a listener that asks for the count finds this exception included.
    ++State().exceptions;
    Write(LogType::Exception, MessageOf(error));
}

int Log::ExceptionCount() {
    return State().exceptions;
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

bool Log::IsEnabled() {
    return State().enabled;
}

Subscription Log::Listen(Listener listener) {
    const std::scoped_lock lock(State().mutex);
    const int id = ++State().lastId;
    State().listeners.emplace(id, std::make_shared<Listening>(std::move(listener)));
    return Subscription([id] { StopListening(id); });
}

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "An exception of an unknown type.";
    }
}

}  // namespace vialto
