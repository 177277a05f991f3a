#pragma once

#include "base/event.hpp"
#include "engine/scene/component.hpp"

namespace vialto {
class CanvasGroup;
}

namespace vialto::nimbra {

enum class PanelState { None = 0, Enter = 1, Exit = 2, Pause = 4, Resume = 8 };

struct LayoutExtension {
    /// Shows the group and lets it take input, or neither.
    static void SetActive(CanvasGroup& group, bool active);
};

/// A base for the framework's own screens, hidden at first. The game's panels have theirs in game/shell.
///
/// A transition that isn't allowed answers false and changes nothing. A new panel allows all four.
class BasePanel : public Component {
public:
    /// After `Exit`. It comes to the front, as it does on `Resume`.
    bool Enter();
    /// After `Enter` or `Resume`, as is `Pause`.
    bool Exit();
    bool Pause();
    /// After `Pause`.
    bool Resume();

    bool CanEnter() const { return IsNewOr(PanelState::Exit); }
    bool CanExit() const { return IsNewOr(PanelState::Enter) || IsNewOr(PanelState::Resume); }
    bool CanPause() const { return CanExit(); }
    bool CanResume() const { return IsNewOr(PanelState::Pause); }
    PanelState CurrentPanelState() const { return _state; }

    /// Each is raised once the state has changed.
    Event<> OnEnterEvent;
    Event<> OnExitEvent;
    Event<> OnPauseEvent;
    Event<> OnResumeEvent;

protected:
    void OnCreate() override { LayoutExtension::SetActive(Group(), false); }
    virtual void OnEnter() { LayoutExtension::SetActive(Group(), true); }
    virtual void OnExit() { LayoutExtension::SetActive(Group(), false); }
    /// Lets the pointer through. Not to be confused with `OnPause`, which is the app's.
    virtual void OnPanelPause();
    virtual void OnPanelResume();

    CanvasGroup& Group() const;

private:
    bool IsNewOr(PanelState state) const { return _state == PanelState::None || _state == state; }
    bool MoveTo(PanelState target, void (BasePanel::*hook)(), const Event<>& event);

    PanelState _state = PanelState::None;
};

}  // namespace vialto::nimbra
