/*
 * Carries out a panel's four transitions. Each public call tests the current state and then passes
 * its hook and its event to one shared routine, which fixes the order of the steps.
 */
#include "framework/runtime/base_panel.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace vialto::nimbra {

void LayoutExtension::SetActive(CanvasGroup& group, bool active) {
    group.SetAlpha(active ? 1 : 0);
    group.SetInteractable(active);
    group.SetBlocksPointer(active);
}

bool BasePanel::Enter() {
    return CanEnter() && MoveTo(PanelState::Enter, &BasePanel::OnEnter, OnEnterEvent);
}

bool BasePanel::Exit() {
    return CanExit() && MoveTo(PanelState::Exit, &BasePanel::OnExit, OnExitEvent);
}

bool BasePanel::Pause() {
    return CanPause() && MoveTo(PanelState::Pause, &BasePanel::OnPanelPause, OnPauseEvent);
}

bool BasePanel::Resume() {
    return CanResume() && MoveTo(PanelState::Resume, &BasePanel::OnPanelResume, OnResumeEvent);
}

void BasePanel::OnPanelPause() {
    Group().SetBlocksPointer(false);
}

void BasePanel::OnPanelResume() {
    Group().SetBlocksPointer(true);
}

CanvasGroup& BasePanel::Group() const {
    return Object().GetOrAdd<CanvasGroup>();
}

// The hook runs while `CurrentPanelState` still gives the old state, and listeners already see the
// new one. On a resume after a pause, `OnPanelResume` sees `Pause` and `OnResumeEvent` sees
// `Resume`. A hook that throws leaves the state as it was.
bool BasePanel::MoveTo(PanelState target, void (BasePanel::*hook)(), const Event<>& event) {
    if (target == PanelState::Enter || target == PanelState::Resume) Object().SetAsLastSibling();
    (this->*hook)();
    _state = target;
    event.Raise();
    return true;
}

}  // namespace vialto::nimbra
