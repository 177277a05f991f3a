/*
 * Keeps at most one bubble, and creates a new scene object for each window and dialog. The bubble
 * is reached through a handle shared by the functions here; `Run` creates it when there is none,
 * and the functions that shrink or close it do nothing without one.
 */
#include "debugconsole/retained/debug_box_tool_kit.hpp"

#include "base/immortal.hpp"
#include "debugconsole/retained/debug_controller.hpp"
#include "debugconsole/retained/window_controller.hpp"

namespace vialto::console {
namespace {

Handle<DebugController>& Bubble() {
    static Immortal<Handle<DebugController>> bubble;
    return *bubble;
}

MessageController& CreateDialog() {
    return SceneObject::Create("AlertDialog").Add<MessageController>();
}

}  // namespace

DebugController* DebugBoxToolKit::Debugger() {
    return Bubble().Get();
}

void DebugBoxToolKit::Run(Vec2 position) {
    // With a bubble present, a further `Run` only moves it.
    if (!Bubble()) Bubble() = SceneObject::Create("ZAR").Add<DebugController>();
    Bubble()->UpdateShrinkPosition(position);
}

void DebugBoxToolKit::BackDebugWindow() {
    if (Bubble()) Bubble()->ShrinkPanel();
}

void DebugBoxToolKit::CloseDebugWindow() {
    // The handle is not reset here; `Run` relies on it testing false once the object is gone.
    if (Bubble()) Bubble()->Object().DestroyNow();
}

void DebugBoxToolKit::OpenWindow(std::shared_ptr<IUIDebugPanel> panel) {
    // The title has to be read before the next line moves the panel away. `panel` must not be
    // null.
    SceneObject& window = SceneObject::Create(panel->Title());
    window.Add<WindowController>().AttachPanel(std::move(panel));
}

void DebugBoxToolKit::Alert(std::string message, MessageType type) {
    CreateDialog().SetMessage(std::move(message), type);
}

void DebugBoxToolKit::Message(std::shared_ptr<MessageSlice> message) {
    CreateDialog().SetMessage(std::move(message));
}

}  // namespace vialto::console
