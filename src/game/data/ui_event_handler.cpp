/*
 * Keeps three typed events for each id and lets only one of them have listeners at a time.
 * `Register` and `Raise` both ask `ConflictingType` first and throw on a mismatch, so a wrong type
 * is noticed instead of reaching nobody. An id without listeners accepts any of the three types.
 */
#include "game/data/ui_event_handler.hpp"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string_view>

#include "base/enum_names.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game {
namespace {

// The general template serves the callback without an argument. No name may be empty, since an
// empty one means that there is no conflict.
template <class... Arg>
constexpr std::string_view kCallbackName = "EventCallback";
template <>
constexpr std::string_view kCallbackName<int> = "EventCallback<int>";
template <>
constexpr std::string_view kCallbackName<std::string> = "EventCallback<string>";

/// The callback type of the present listeners if it is not the one that takes `Arg`; else empty.
template <class... Arg>
std::string_view ConflictingType(const std::tuple<Event<>, Event<int>, Event<std::string>>& observers) {
    const auto& [plain, number, text] = observers;
    // Listeners of the requested type settle it, as the other two events must then be empty.
    if (std::get<Event<Arg...>>(observers).HasListeners()) return {};
    if (plain.HasListeners()) return kCallbackName<>;
    if (number.HasListeners()) return kCallbackName<int>;
    if (text.HasListeners()) return kCallbackName<std::string>;
    return {};
}

/// A subscription that ends only when told to, so that one which wraps it can be detached.
struct Listening {
    ~Listening() { subscription.Detach(); }

    Subscription subscription;
};

}  // namespace

template <class... Arg>
Subscription UIEventHandler::Register(UIEventID id, EventCallback<Arg...> listener) {
    Observers& observers = _observers[id];
    if (const std::string_view stored = ConflictingType<Arg...>(observers); !stored.empty()) {
        throw std::logic_error(
            fmt::format("在事件{}中尝试添加的委托类型不同[<{}>!=<{}>]", EnumName(id), stored, kCallbackName<Arg...>));
    }
    // Shared, so that copies of the closure below refer to the same inner subscription.
    const auto listening = std::make_shared<Listening>();
    listening->subscription = std::get<Event<Arg...>>(observers).Subscribe(std::move(listener));
    LogUtils::UIEventLog(fmt::format("register event {}", EnumName(id)));
    // The caller holds this outer subscription; ending it writes the log line and then ends the
    // inner one.
    return Subscription([id, listening] {
        LogUtils::UIEventLog(fmt::format("unregister event {} success", EnumName(id)));
        listening->subscription.Reset();
    });
}

// `Register` is defined in this source file, so other sources can link only with these three
// forms.
template Subscription UIEventHandler::Register<>(UIEventID, EventCallback<>);
template Subscription UIEventHandler::Register<int>(UIEventID, EventCallback<int>);
template Subscription UIEventHandler::Register<std::string>(UIEventID, EventCallback<std::string>);

void UIEventHandler::UnregisterAll(UIEventID id) {
    // Clears all three events, whichever is in use.
    std::apply([](auto&... events) { (events.Clear(), ...); }, _observers[id]);
}

template <class... Arg>
void UIEventHandler::Raise(UIEventID id, Arg... argument) {
    // Posting 5 adds ", arg1 is 5"; without an argument the fold adds nothing. The line is logged
    // before the type check, so a post that throws is logged too.
    std::string line = fmt::format("post event {}", EnumName(id));
    ((line += fmt::format(", arg1 is {}", argument)), ...);
    LogUtils::UIEventLog(line);

    const Observers& observers = _observers[id];
    if (!ConflictingType<Arg...>(observers).empty()) {
        throw std::logic_error(fmt::format("在事件{}中尝试触发的委托类型错误", EnumName(id)));
    }
    std::get<Event<Arg...>>(observers).Raise(argument...);
}

void UIEventHandler::PostEvent(UIEventID id) {
    Raise(id);
}

void UIEventHandler::PostEvent(UIEventID id, int argument) {
    Raise(id, argument);
}

void UIEventHandler::PostEvent(UIEventID id, const std::string& argument) {
    // `Raise` deduces `std::string` by value, so it works on its own copy even if a listener
    // changes the caller's string.
    Raise(id, argument);
}

}  // namespace vialto::game
