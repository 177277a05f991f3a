/*
 * Builds the text and buttons of a dialog. Both constructors store the first button through
 * `AddMenu`; the one whose action takes the slice first wraps it into a function without
 * arguments, so buttons are all kept in one form.
 */
#include "debugconsole/message_slice.hpp"

#include "debugconsole/log_entry.hpp"

namespace vialto::console {

Color ColorOf(MessageType type) {
    if (type == MessageType::Warning) return LogLevelExtension::Color(LogLevel::Warning);
    return type == MessageType::Error ? LogLevelExtension::Color(LogLevel::Error) : Color::White();
}

MessageSlice::MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu,
                           std::function<void()> action)
    : Type(type), Message(std::move(message)) {
    AddMenu(std::move(menu).value_or("确定"), std::move(action));
}

// The wrapper keeps the address of this slice, so the button works on this very object, which has
// to outlive it.
MessageSlice::MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu,
                           std::function<void(MessageSlice&)> action)
    : MessageSlice(type, std::move(message), std::move(menu), [this, action = std::move(action)] {
          // The wrapper itself is never empty, so an empty `action` has to be caught here.
          if (action) action(*this);
      }) {}

void MessageSlice::AddMenu(std::string menuText, std::function<void()> action) {
    _actions.push_back({std::move(menuText), std::move(action)});
}

}  // namespace vialto::console
