/*
 * Keeps the open panels as a stack of handles whose last living entry is the top, and relays
 * toasts and the ad overlay to the tools lent by the scene. A push pauses the top at once, but the
 * new panel joins `_stack` only when its load ends. A close takes the panel off the stack at once
 * and parks it in `_exiting` until its exit calls back. Handles go dead with their objects, so the
 * stack is read through `Living`. Stacking and unstacking both end in `RefreshBackdrop`.
 */
#include "game/shell/ui_manager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/enum_names.hpp"
#include "base/log.hpp"
#include "base/subscription.hpp"
#include "engine/ui/image.hpp"
#include "game/data/log_utils.hpp"
#include "game/shell/ad_loading_popup.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/toast_popup.hpp"

namespace vialto::game {
namespace {

std::vector<BasePanel*> Living(const std::vector<Handle<BasePanel>>& panels) {
    std::vector<BasePanel*> living;
    for (const Handle<BasePanel>& panel : panels) {
        if (panel) living.push_back(panel.Get());
    }
    return living;
}

}  // namespace

void UIManager::SetPanelCanvas(SceneObject& canvas) {
    _tools.panelCanvas = canvas;
}

void UIManager::SetToolPanel(ToolPanels tools) {
    _tools = std::move(tools);
}

void UIManager::PushPanel(PanelType type, bool single, PanelAction begin, PanelAction end) {
    Push(type, *_tools.panelCanvas, single, std::move(begin), std::move(end));
}

void UIManager::Push(PanelType type, SceneObject& canvas, bool single, PanelAction begin, PanelAction end) {
    // Returns before anything is paused; the `begin` and `end` of this call are dropped.
    if (single && std::ranges::count(_loading, type) > 0) {
        return LogUtils::PanelLog(fmt::format("指定的唯一实例弹窗{0}还在加载中", EnumName(type)));
    }
    if (BasePanel* top = Top()) top->Pause();
    // `[]` leaves a null handle under a type not met before, so a key in `_singles` doesn't mean
    // an open panel.
    if (const Handle<BasePanel> open = single ? _singles[type] : nullptr) {
        LogUtils::PanelLog(fmt::format("复用指定的唯一实例弹窗{0}", EnumName(type)));
        open->Enter(type, std::move(begin), std::move(end));
        // Also undoes the pause above when the reused panel is itself the top.
        return open->Resume();
    }
    LoadAndStack(type, canvas, single, std::move(begin), std::move(end));
}

Task<> UIManager::LoadAndStack(PanelType type, Handle<SceneObject> canvas, bool single, PanelAction begin,
                               PanelAction end) {
    _loading.push_back(type);
    bool stacked = false;
    // Runs when the coroutine ends, be it by a failed load, a throw or success. It erases a single
    // entry, so of two loads of one type the other stays listed.
    const Subscription whateverHappens([&] {
        _loading.erase(std::ranges::find(_loading, type));
        // The panel that was paused for this one mustn't wait for ever.
        if (!stacked) ResumeTop();
    });

    const Handle<SceneObject> object =
        co_await LoadManager::InstantiateAsync(LoadAddress::Panel, EnumName(type), canvas);
    if (!object) co_return;
    auto* panel = object->Get<BasePanel>();
    if (!panel) {
        // The object already hangs in the canvas, so it has to go before the throw.
        LoadManager::ReleaseObject(object);
        throw std::logic_error("尝试加载的不是弹窗");
    }
    panel->Enter(type, std::move(begin), std::move(end));

    // The panel paused by the push may have closed during the load, and so woken the one below it.
    if (BasePanel* top = Top()) top->Pause();
    _stack.emplace_back(panel);
    if (single) _singles[type] = panel;
    stacked = true;
    RefreshBackdrop();
}

bool UIManager::Pop(PanelAction begin, PanelAction end, bool release) {
    if (BasePanel* top = Top()) return Pop(top, std::move(begin), std::move(end), release);
    // Panels that died with their scene never went through `Unstack`, so the backdrop may still be
    // on.
    RefreshBackdrop();
    return false;
}

void UIManager::Close(BasePanel* panel, PanelAction begin, PanelAction end, bool release) {
    if (!IsStacked(panel)) {
        throw std::logic_error((panel ? panel->Object().Name() : "NullPanel") + " not contained in stack");
    }
    // Off the stack before the exit plays: with A below B, a second `Pop` during B's exit closes
    // A, and closing B again throws.
    Unstack(*panel);
    _exiting.emplace_back(panel);
    panel->Exit(std::move(begin), [this, end = std::move(end), release](BasePanel& exited) {
        std::erase_if(_exiting, [&](const Handle<BasePanel>& entry) { return !entry || entry.Get() == &exited; });
        // Comes before `end`, so that a panel pushed by `end` pauses the resumed one again.
        // Releasing comes last because `end` still gets the panel.
        ResumeTop();
        if (end) Guard([&] { end(exited); });
        if (!release) return;
        exited.OnRelease();
        LoadManager::ReleaseObject(exited.Object());
    });
}

// Ends without waiting for exits, since each `Pop` shortens the stack at once. Of three panels,
// the upper two close without callbacks and the bottom one gets `begin` and `end`. Panels still
// loading aren't touched and arrive later.
bool UIManager::PopAll(PanelAction begin, PanelAction end, bool release) {
    while (AllPanelStack().size() > 1) Pop({}, {}, release);
    return Pop(std::move(begin), std::move(end), release);
}

void UIManager::ReleasePanel(PanelType type) {
    // A copy, because `Unstack` erases the entry in `_singles`.
    const Handle<BasePanel> panel = _singles[type];
    if (!panel) return;
    // Has to be asked before `Unstack`, after which `Top` is already the next panel.
    const bool wasOnTop = panel.Get() == Top();
    Unstack(*panel);
    LoadManager::ReleaseObject(panel->Object());
    if (wasOnTop) ResumeTop();
}

// `_loading` must stay as it is: each load under way erases its own entry when it ends and relies
// on finding it.
void UIManager::ReleaseAll() {
    _stack.clear();
    _exiting.clear();
    _singles.clear();
}

std::vector<BasePanel*> UIManager::AllPanelStack() const {
    return Living(_stack);
}

std::vector<BasePanel*> UIManager::ExitingPanels() const {
    return Living(_exiting);
}

bool UIManager::IsStacked(const BasePanel* panel) const {
    // Null is never in the list of living panels, so it counts as not stacked.
    return std::ranges::count(AllPanelStack(), panel) > 0;
}

void UIManager::Toast(const std::string& text) {
    if (_tools.toast) _tools.toast->ShowToast(text);
}

void UIManager::AdLoading(bool show, std::function<void()> callback) {
    // Without an overlay `callback` isn't run.
    if (!_tools.adLoading) return;
    if (show) {
        _tools.adLoading->Show(std::move(callback));
    } else {
        _tools.adLoading->Hide(std::move(callback));
    }
}

bool UIManager::HasAdLoding() const {
    return _tools.adLoading && _tools.adLoading->Showing();
}

bool UIManager::IsAdLoadingUp() const {
    return _tools.adLoading && _tools.adLoading->Covers();
}

void UIManager::Unstack(const BasePanel& panel) {
    // Sweeps out dead entries along with `panel`.
    std::erase_if(_stack, [&](const Handle<BasePanel>& entry) { return !entry || entry.Get() == &panel; });
    std::erase_if(_singles, [&](const auto& entry) { return entry.second.Get() == &panel; });
    RefreshBackdrop();
}

BasePanel* UIManager::Top() const {
    const std::vector<BasePanel*> panels = AllPanelStack();
    return panels.empty() ? nullptr : panels.back();
}

void UIManager::ResumeTop() {
    if (BasePanel* top = Top()) top->Resume();
}

void UIManager::RefreshBackdrop() {
    Image* backdrop = _tools.panelCanvas ? _tools.panelCanvas->Get<Image>() : nullptr;
    // Counts stacked panels only, so the image goes off as the last panel starts its exit, not
    // when it ends.
    if (backdrop) backdrop->SetEnabled(PanelAny());
}

}  // namespace vialto::game
