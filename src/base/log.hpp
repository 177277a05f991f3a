#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "base/subscription.hpp"

namespace vialto {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// The engine's log. It writes to standard error and may be used from any thread.
class Log {
public:
    /// Called on the thread that logs, outside every lock of the log, so perhaps on two threads at once. A line that
    /// it logs itself is not heard. Once its subscription has ended, it is called no more and runs on no other thread.
    using Listener = std::function<void(LogType type, std::string_view message)>;

    static void Info(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Write(LogType type, std::string_view message);

    /// Reports an exception that nobody handled, and counts it.
    static void Exception(const std::exception_ptr& error);

    /// How many exceptions have reached a boundary. Each is a bug, so expected failures use `Error` instead.
    static int ExceptionCount();

    /// While the log is off listeners hear nothing, and only errors and exceptions are still written.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    static Subscription Listen(Listener listener);
};

/// The message of an exception of any type.
std::string MessageOf(const std::exception_ptr& error);

/// A boundary: runs `action`, and logs an exception that leaves it. False if one did.
template <class Action>
bool Guard(Action&& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception());
        return false;
    }
}

}  // namespace vialto
