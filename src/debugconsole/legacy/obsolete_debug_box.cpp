/*
 * Keeps the windows of the immediate-mode console in one scene object, which is created when an
 * entry point first needs it. The static calls find or create the box, then find or create a
 * window by its class and pass the request on. Each GUI pass brings a newly chosen window to the
 * front, lets the windows do their frame work and then draws them. Creating and destroying both
 * touch the window list and `_toFocus`, a raw pointer that must never outlast its window.
 */
#include "debugconsole/legacy/obsolete_debug_box.hpp"

#include <algorithm>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "debugconsole/legacy/alert_window.hpp"
#include "debugconsole/legacy/debug_window.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto::console {
namespace {

constexpr int kSortingOrder = 10000;
/// In portrait, the pixels beside the canvas.
constexpr float kSideMargin = 20;

Handle<ObsoleteDebugBox>& Instance() {
    static Immortal<Handle<ObsoleteDebugBox>> instance;
    return *instance;
}

}  // namespace

ObsoleteDebugBox::ObsoleteDebugBox() : ImmediateGui(SortingLayer::Overlay, kSortingOrder) {}

ObsoleteDebugBox* ObsoleteDebugBox::Get() {
    return Instance().Get();
}

ObsoleteDebugBox& ObsoleteDebugBox::GetOrCreateDebugBox() {
    if (!Instance()) Instance() = SceneObject::Create("ZAR").Add<ObsoleteDebugBox>();
    return *Instance();
}

// Defined here, so only this file can instantiate it. The second lookup succeeds because
// `CreateWindow` has added the new window by then.
template <class T>
T& ObsoleteDebugBox::GetOrCreateWindow() {
    ObsoleteDebugBox& box = GetOrCreateDebugBox();
    if (!box.FindWindow<T>()) box.CreateWindow(std::make_shared<T>());
    return *box.FindWindow<T>();
}

void ObsoleteDebugBox::Run() {
    GetOrCreateWindow<DebugWindow>();
}

void ObsoleteDebugBox::BackDebugWindow() {
    // Looks without creating: with no box or no such window there is nothing to fold.
    if (auto* window = Get() ? Get()->FindWindow<DebugWindow>() : nullptr) window->OpenFps();
}

void ObsoleteDebugBox::Alert(std::string message, MessageType type) {
    GetOrCreateWindow<AlertWindow>().ShowAlert(std::move(message), type);
}

void ObsoleteDebugBox::Message(std::shared_ptr<MessageSlice> slice) {
    GetOrCreateWindow<AlertWindow>().ShowAlert(std::move(slice));
}

void ObsoleteDebugBox::CreateWindow(std::shared_ptr<WindowDelegate> window) {
    // Runs before the window is in the list, so a lookup made from inside `OnInitialized` does not
    // find it yet.
    window->OnInitialized();
    _toFocus = window.get();
    _windowDelegates.push_back(std::move(window));
}

// Takes the window out of the list before disposing of it, so code that runs in `Dispose` no
// longer finds it. The local pointer keeps it alive until then.
void ObsoleteDebugBox::DestroyWindow(const WindowDelegate* window) {
    const auto found = std::ranges::find(_windowDelegates, window, &std::shared_ptr<WindowDelegate>::get);
    if (found == _windowDelegates.end()) return;
    const std::shared_ptr<WindowDelegate> removed = std::move(*found);
    _windowDelegates.erase(found);
    // Otherwise the next pass would read a window that may be gone.
    if (_toFocus == window) _toFocus = nullptr;
    removed->Dispose();
}

WindowDelegate* ObsoleteDebugBox::FindWindow(const std::type_info& type) const {
    for (const auto& held : _windowDelegates) {
        // `typeid` of the reference gives the dynamic class, so a derived window does not match.
        // The cast in the public template relies on this.
        if (WindowDelegate& window = *held; typeid(window) == type) return &window;
    }
    return nullptr;
}

SingleWindow* ObsoleteDebugBox::FindSingleWindowByPanel(const std::type_info& panelType) const {
    for (const auto& window : _windowDelegates) {
        auto* single = dynamic_cast<SingleWindow*>(window.get());
        if (single && single->PanelType() == panelType) return single;
    }
    return nullptr;
}

void ObsoleteDebugBox::OnCreate() {
    Object().KeepAcrossScenes();
    Object().RunWhilePaused();
    Screen::Changed().Subscribe(*this, [this] { CalculateMatrix(); });
    CalculateMatrix();
}

void ObsoleteDebugBox::OnTeardown() {
    while (!_windowDelegates.empty()) DestroyWindow(_windowDelegates.back().get());
}

// Portrait fits the width, and other shapes, square included, fit the height. A 1080x2400 screen
// gives scale 1060 / 480 = 2.208, a canvas 2120 high and a y offset of 140. A 1920x1080 screen
// gives scale 1.125, a canvas 540 wide and an x offset of 690.
void ObsoleteDebugBox::CalculateMatrix() {
    constexpr Vec2 kCanvas{WindowDelegate::DesignWidth, WindowDelegate::DesignHeight};
    const Vec2 screen = Screen::Size();
    const bool portrait = screen.x < screen.y;
    const float scale = portrait ? std::max(screen.x - kSideMargin, 1.0f) / kCanvas.x : screen.y / kCanvas.y;
    const Vec2 spare = screen - kCanvas * scale;
    SetCanvas(portrait ? Vec2(0, spare.y / 2) : Vec2(spare.x / 2, 0), scale);
}

void ObsoleteDebugBox::OnGuiPass() {
    if (const WindowDelegate* window = std::exchange(_toFocus, nullptr)) gui::BringToFront(window->WindowId());
    // Walks the list itself, so `DoFrame` must not add or remove windows.
    for (const auto& window : _windowDelegates) window->DoFrame();
    // The copy keeps a window alive while it is drawn, whatever its buttons do.
    for (const auto& window : std::vector(_windowDelegates)) {
        // A window drawn earlier in this pass may have destroyed this one, which must not be drawn
        // after its `Dispose`.
        if (std::ranges::count(_windowDelegates, window) > 0) Guard([&] { window->LayoutWindow(); });
    }
}

bool ObsoleteDebugBox::InterceptsPointer() const {
    return std::ranges::any_of(_windowDelegates, [](const auto& window) { return window->InterceptTouchEvent(); });
}

}  // namespace vialto::console
