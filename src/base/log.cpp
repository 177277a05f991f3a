#include "base/log.hpp"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "base/immortal.hpp"

namespace vialto {
namespace {

struct LogState {
    std::atomic<bool> enabled = true;
    std::atomic<int> exceptions = 0;

    // Held while listeners run, so that none is still running once its subscription has ended.
    std::recursive_mutex mutex;
    std::map<int, Log::Listener> listeners;
    int lastId = 0;
    bool notifying = false;
};

LogState& State() {
    static Immortal<LogState> state;
    return *state;
}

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
    LogState& state = State();
    const std::scoped_lock lock(state.mutex);
    if (state.notifying) return;  // A listener that logs would hear itself for ever.
    state.notifying = true;
    const auto snapshot = state.listeners;
    for (const auto& [id, listener] : snapshot) {
        if (state.listeners.contains(id)) Guard([&] { listener(type, message); });
    }
    state.notifying = false;
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
    const bool enabled = IsEnabled();
    if (enabled || type == LogType::Error || type == LogType::Exception) {
        const std::string line = fmt::format("{}{}\n", PrefixOf(type), message);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (enabled) Notify(type, message);
}

void Log::Exception(const std::exception_ptr& error) {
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
    State().listeners.emplace(id, std::move(listener));
    return Subscription([id] {
        const std::scoped_lock removing(State().mutex);
        State().listeners.erase(id);
    });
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
