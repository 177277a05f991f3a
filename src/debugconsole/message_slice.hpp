#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/color.hpp"
#include "base/event.hpp"

namespace vialto::console {

enum class MessageType { Info, Warning, Error, None };

/// Yellow for a warning, red for an error, else white.
Color ColorOf(MessageType type);

/// A button of a message.
struct MenuAction {
    std::string Title;
    /// May be empty.
    std::function<void()> Action;
};

/// A text with buttons, for a dialog. A button only runs its action; one that should end the dialog calls `Close`.
class MessageSlice {
public:
    /// The first button reads `menu`, or "确定".
    MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu = {},
                 std::function<void()> action = {});
    /// As above, with an action that is given the slice.
    MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu,
                 std::function<void(MessageSlice&)> action);

    void AddMenu(std::string menuText, std::function<void()> action = {});
    const std::vector<MenuAction>& Menus() const { return _actions; }

    void Close() { CloseEvent.Raise(); }

    MessageType Type;
    std::optional<std::string> Message;
    Event<> CloseEvent;

private:
    std::vector<MenuAction> _actions;
};

}  // namespace vialto::console
