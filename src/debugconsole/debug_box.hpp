#pragma once

#include <memory>
#include <string>

#include "base/geometry.hpp"
#include "debugconsole/legacy/obsolete_debug_box.hpp"
#include "debugconsole/message_slice.hpp"
#include "debugconsole/retained/debug_box_tool_kit.hpp"

namespace vialto::console {

/// The debug console's front door. Everything it shows survives scene loads. Main thread only.
class DebugBox {
public:
    /// Shows the bubble, `position` (y up) away from its usual place. If it is already there, it only moves.
    static void Run(Vec2 position = {0, 0}) { DebugBoxToolKit::Run(position); }
    /// Folds the open console back into the bubble.
    static void BackDebugWindow() { DebugBoxToolKit::BackDebugWindow(); }
    static void Back() { BackDebugWindow(); }
    /// Destroys the bubble at once.
    static void CloseDebugWindow() { DebugBoxToolKit::CloseDebugWindow(); }

    /// Shows a new `T` in a window of its own. False if `T` is no panel that can be made.
    template <class T>
    static bool OpenUIPanel() {
        return DebugBoxToolKit::OpenUIPanel<T>();
    }

    /// Each call opens another dialog; none is modal.
    static void Alert(std::string message, MessageType type = MessageType::Info) {
        DebugBoxToolKit::Alert(std::move(message), type);
    }
    static void Message(std::shared_ptr<MessageSlice> message) { DebugBoxToolKit::Message(std::move(message)); }

    /// Switches the capture of log lines, and sets how many are kept; 0 means all.
    static void SetLogCache(bool enable, int maxCacheSize = 0);

    // The immediate-mode front end; see `ObsoleteDebugBox`.

    static void RunLegacy() { ObsoleteDebugBox::Run(); }
    template <class T>
    static bool OpenPanel() {
        return ObsoleteDebugBox::OpenPanel<T>();
    }
    template <class T>
    static void CloseWindow() {
        ObsoleteDebugBox::CloseWindow<T>();
    }
    template <class T>
    static void CloseSingleWindow() {
        ObsoleteDebugBox::CloseSingleWindow<T>();
    }
};

}  // namespace vialto::console
