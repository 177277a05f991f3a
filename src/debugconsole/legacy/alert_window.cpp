/*
 * Keeps alerts on a stack and draws the last one with a button for each of its menu actions.
 * `ShowAlert` pushes, `OnWindow` draws, and a pressed button goes through `Answer`, which pops the
 * message; `LayoutWindow` closes the window once the stack is empty.
 */
#include "debugconsole/legacy/alert_window.hpp"

#include "base/text.hpp"
#include "debugconsole/legacy/obsolete_debug_box.hpp"
#include "engine/gui/gui.hpp"

namespace vialto::console {
namespace {

constexpr Rect kAlertRect{{100, 400}, {380, 560}};
/// Keeps a double tap from answering the next message too.
constexpr Seconds kPauseBetweenMessages = 200ms;
constexpr float kButtonRowHeight = 30;

}  // namespace

AlertWindow::AlertWindow() {
    WindowRect = kAlertRect;
}

void AlertWindow::ShowAlert(std::string message, MessageType type) {
    if (!IsBlank(message)) ShowAlert(std::make_shared<MessageSlice>(type, std::move(message)));
}

void AlertWindow::ShowAlert(std::shared_ptr<MessageSlice> slice) {
    if (slice) _messages.push_back(std::move(slice));
}

void AlertWindow::LayoutWindow() {
    if (_messages.empty()) return ObsoleteDebugBox::CloseWindow<AlertWindow>();
    // Until the pause is over the window is not laid out at all, so no button can be pressed.
    if (Clock::RealTime() - _lastClosedTime >= kPauseBetweenMessages) WindowDelegate::LayoutWindow();
}

gui::WindowLook AlertWindow::WindowStyle() const {
    return {};
}

void AlertWindow::OnWindow() {
    gui::BringToFront(WindowId());
    const std::shared_ptr<MessageSlice> slice = _messages.back();
    gui::ScrollArea("text", _scrollPosition, {.height = -kButtonRowHeight}, [&](Vec2) {
        gui::Label(slice->Message.value_or(""), {.color = ColorOf(slice->Type), .align = Align::Center});
    });

    const std::vector<MenuAction> menus = slice->Menus();
    const float width = gui::SharedWidth(menus.size());
    for (const MenuAction& menu : menus) {
        if (&menu != &menus.front()) gui::SameLine();
        if (gui::Button(menu.Title, menu.Title, {.size = {width, 0}})) return Answer(menu);
    }
}

void AlertWindow::Answer(const MenuAction& menu) {
    // Popped before the action runs, because an action that shows another alert pushes it on top,
    // and that one would be popped instead.
    _messages.pop_back();
    WindowRect = kAlertRect;
    _scrollPosition = {0, 0};
    _lastClosedTime = Clock::RealTime();
    if (menu.Action) menu.Action();
}

}  // namespace vialto::console
