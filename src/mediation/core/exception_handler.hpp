#pragma once

#include <string>

#include <boost/describe/enum.hpp>

#include "base/event.hpp"

namespace vialto::admux {

/// `Unobserved` is the error of a task that nobody looked at.
BOOST_DEFINE_ENUM_CLASS(ExceptionType, Observed, Unobserved)

/// Brings the exceptions that nobody handled, on any thread, to listeners on the main thread.
class ExceptionHandler {
public:
    /// Starts listening. Later calls do nothing.
    static void Install();

    /// Raised with the type, the condition and the stack trace, which is empty unless the sender has one.
    static Event<ExceptionType, const std::string&, const std::string&>& ExceptionEvent();

    /// From any thread. A report that repeats the one before it is dropped.
    static void DispatchException(ExceptionType type, std::string condition, std::string stackTrace);
};

}  // namespace vialto::admux
