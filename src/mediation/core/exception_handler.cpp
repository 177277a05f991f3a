#include "mediation/core/exception_handler.hpp"

#include <optional>
#include <utility>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/unobserved_errors.hpp"

namespace vialto::admux {
namespace {

struct State {
    Subscription log;
    std::optional<std::string> lastExceptionKey;
    Event<ExceptionType, const std::string&, const std::string&> exceptionEvent;
};

State& TheState() {
    static Immortal<State> state;
    return *state;
}

}  // namespace

void ExceptionHandler::Install() {
    if (TheState().log) return;
    UnobservedErrors::Watch([](const std::exception_ptr& error) {
        DispatchException(ExceptionType::Unobserved, "A task's exception was not observed.******" + MessageOf(error),
                          "");
    });
    TheState().log = Log::Listen([](LogType type, std::string_view message) {
        if (type == LogType::Exception) DispatchException(ExceptionType::Observed, std::string(message), "");
    });
}

Event<ExceptionType, const std::string&, const std::string&>& ExceptionHandler::ExceptionEvent() {
    return TheState().exceptionEvent;
}

void ExceptionHandler::DispatchException(ExceptionType type, std::string condition, std::string stackTrace) {
    if (!MainQueue::IsMainThread()) {
        MainQueue::Post([type, condition, stackTrace] { DispatchException(type, condition, stackTrace); });
        return;
    }
    const std::string key = condition + stackTrace;
    if (std::exchange(TheState().lastExceptionKey, key) == key) return;
    ExceptionEvent().Raise(type, condition, stackTrace);
}

}  // namespace vialto::admux
