#pragma once

#include <memory>
#include <string>

#include "base/geometry.hpp"
#include "debugconsole/message_slice.hpp"
#include "debugconsole/panel.hpp"

namespace vialto::console {

class DebugController;

/// The retained front end's side of `DebugBox`, where the operations are described.
class DebugBoxToolKit {
public:
    /// The bubble, or null.
    static DebugController* Debugger();

    static void Run(Vec2 position);
    static void BackDebugWindow();
    static void CloseDebugWindow();

    template <class T>
    static bool OpenUIPanel() {
        if constexpr (ConcretePanel<T, IUIDebugPanel>) OpenWindow(std::make_shared<T>());
        return ConcretePanel<T, IUIDebugPanel>;
    }

    static void Alert(std::string message, MessageType type);
    static void Message(std::shared_ptr<MessageSlice> message);

private:
    static void OpenWindow(std::shared_ptr<IUIDebugPanel> panel);
};

}  // namespace vialto::console
