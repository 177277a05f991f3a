#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "debugconsole/legacy/single_window.hpp"
#include "debugconsole/message_slice.hpp"
#include "engine/gui/immediate_gui.hpp"

namespace vialto::console {

/// The host of the immediate-mode console: it draws its windows, oldest first, on a design canvas that is fitted to the
/// screen. It lies in front of the game and behind the retained console. Main thread only.
class ObsoleteDebugBox final : public ImmediateGui {
public:
    ObsoleteDebugBox();

    /// Null until it is first needed; then it lives for the process.
    static ObsoleteDebugBox* Get();
    static ObsoleteDebugBox& GetOrCreateDebugBox();

    /// Shows the bubble, unless it is there.
    static void Run();
    /// Folds the open console back into the bubble.
    static void BackDebugWindow();

    /// Shows a `T` in a window of its own, or brings the one that does to the front. False if `T` is no panel that can
    /// be made.
    template <class T>
    static bool OpenPanel() {
        if constexpr (ConcretePanel<T, IDebugPanel>) {
            ObsoleteDebugBox& box = GetOrCreateDebugBox();
            box._toFocus = box.FindSingleWindowByPanel(typeid(T));
            if (!box._toFocus) box.CreateWindow(std::make_shared<SingleWindow>(std::make_shared<T>()));
        }
        return ConcretePanel<T, IDebugPanel>;
    }

    /// Throws `std::logic_error` for a kind of `SingleWindow`, which is closed by its panel's type.
    template <class T>
    static void CloseWindow() {
        if (!Get()) return;
        if (std::derived_from<T, SingleWindow>) throw std::logic_error("Call CloseSingleWindow instead");
        Get()->DestroyWindow(Get()->FindWindow<T>());
    }

    template <class T>
    static void CloseSingleWindow() {
        if (Get()) Get()->DestroyWindow(Get()->FindSingleWindowByPanel(typeid(T)));
    }

    /// See `AlertWindow`.
    static void Alert(std::string message, MessageType type = MessageType::Info);
    static void Message(std::shared_ptr<MessageSlice> slice);

    /// Initializes the window and shows it in front.
    void CreateWindow(std::shared_ptr<WindowDelegate> window);
    /// Null is ignored. A window may destroy itself while it is drawn.
    void DestroyWindow(const WindowDelegate* window);

    /// The first window of exactly that class, or null.
    template <class T>
    T* FindWindow() const {
        return static_cast<T*>(FindWindow(typeid(T)));
    }
    SingleWindow* FindSingleWindowByPanel(const std::type_info& panelType) const;

private:
    template <class T>
    static T& GetOrCreateWindow();

    void OnCreate() override;
    void OnTeardown() override;
    void OnGuiPass() override;
    bool InterceptsPointer() const override;

    void CalculateMatrix();
    WindowDelegate* FindWindow(const std::type_info& type) const;

    std::vector<std::shared_ptr<WindowDelegate>> _windowDelegates;
    /// Comes to the front in the next pass.
    const WindowDelegate* _toFocus = nullptr;
};

}  // namespace vialto::console
