#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/clock.hpp"
#include "debugconsole/legacy/window_delegate.hpp"
#include "debugconsole/message_slice.hpp"

namespace vialto::console {

/// Shows a stack of messages, newest first, and closes itself after the last. Any button ends its message.
class AlertWindow final : public WindowDelegate {
public:
    AlertWindow();

    /// A blank text, or a null slice, is ignored.
    void ShowAlert(std::string message, MessageType type);
    void ShowAlert(std::shared_ptr<MessageSlice> slice);

    int WindowId() const override { return 667; }
    std::string WindowTitle() const override { return "提示"; }
    void LayoutWindow() override;

private:
    gui::WindowLook WindowStyle() const override;
    void OnWindow() override;
    void Answer(const MenuAction& menu);

    std::vector<std::shared_ptr<MessageSlice>> _messages;
    Seconds _lastClosedTime{};
    Vec2 _scrollPosition{0, 0};
};

}  // namespace vialto::console
