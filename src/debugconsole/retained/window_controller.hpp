#pragma once

#include <memory>
#include <string>

#include "debugconsole/message_slice.hpp"
#include "debugconsole/panel.hpp"
#include "debugconsole/retained/debug_bridge.hpp"

namespace vialto::console {

/// A window around one panel. Its close button destroys it, and the panel with it.
class WindowController : public DebugBridge {
public:
    WindowController();

    /// Null is ignored.
    void AttachPanel(std::shared_ptr<IUIDebugPanel> panel);

protected:
    explicit WindowController(Color background) : DebugBridge(1), _background(background) {}

    const WindowLayout& Window() const { return _window; }

private:
    void OnInitialize() override;
    void OnTeardown() override;

    Color _background;
    WindowLayout _window;
    std::shared_ptr<IUIDebugPanel> _subPanel;
};

/// A dialog: a narrower window around a message.
class MessageController final : public WindowController {
public:
    MessageController();

    /// An alert, whose one button closes it.
    void SetMessage(std::string message, MessageType type);
    /// Stays until the slice is closed, or the window. Throws `std::out_of_range` for an unknown type.
    void SetMessage(std::shared_ptr<MessageSlice> slice);
};

}  // namespace vialto::console
