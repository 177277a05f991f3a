#pragma once

#include <functional>
#include <string_view>

#include "base/mortal.hpp"
#include "base/task.hpp"
#include "engine/scene/component.hpp"
#include "game/shell/panel_type.hpp"

namespace vialto {
class CanvasGroup;
}

namespace vialto::game {

class BasePanel;

/// May be empty.
using PanelAction = std::function<void(BasePanel&)>;

/// Base of every panel that `UIManager` stacks. Its object covers the canvas and has a canvas group.
class BasePanel : public Component {
public:
    /// What it was entered as.
    PanelType Type() const { return _type; }
    CanvasGroup& Group() const { return *_canvasGroup; }

    /// This panel as what it is, for a push's callback: `panel.As<ChestDialog>().Init(...)`.
    template <class Panel>
    Panel& As() {
        return dynamic_cast<Panel&>(*this);
    }

    /// Comes to the front, then runs `OnEnterBegin` and `OnEnterEnd`, which call `begin` and `end`.
    virtual void Enter(PanelType type, PanelAction begin, PanelAction end);
    /// Runs `OnExitBegin` and `OnExitEnd`, which call `begin` and `end`.
    virtual void Exit(PanelAction begin, PanelAction end);
    /// Just before its object is destroyed.
    virtual void OnRelease();

    /// How dark the shared backdrop is while this panel is open.
    virtual float BackdropAlpha() const;

    /// While another panel is above it, it takes no input. Pausing a paused panel does nothing.
    void Pause();
    /// Gives input back, unless the panel is leaving.
    void Resume();
    /// Off, it takes no input and lets the pointer through. A panel that is not shown yet takes input only once it
    /// shows, and keeps the pointer from what lies below it meanwhile.
    void SetInteractable(bool interactable);

    /// From its exit, or from `BeginLeaving`, on: it takes no more input and will go by itself.
    bool IsLeaving() const { return _leaving; }
    /// From the frame that made it, which draws it all but invisible, until it shows: it is not to be seen yet, and
    /// takes no input.
    bool IsPreparing() const { return _preparing; }

protected:
    /// An override calls this first. The panel is drawn all but invisible in the frame that makes it, so that workers
    /// make its pictures and letters while that frame goes on, and it shows from the next. Its entrance ends there, and
    /// only from there on does it take input.
    void OnCreate() override;

    using Component::OnPause;
    virtual void OnPause() {}
    virtual void OnResume() {}

    /// In place of the base's `OnCreate`, for a panel that is whole from its first frame: the home screen, the banners
    /// and the victory dialog, which are built behind a cover or bring their own entrance.
    void CreateShown();

    /// For a panel that plays its own way out before it pops itself: from now on it takes no input.
    void BeginLeaving();

    /// Whether all that its first sight shows is there, for a panel whose content arrives in a later frame. Until then,
    /// for a few frames at most, it stays all but invisible.
    virtual bool IsFilledIn() const { return true; }

    // An override of these calls the base.
    virtual void OnEnterBegin();
    virtual void OnEnterEnd();
    virtual void OnExitBegin();
    virtual void OnExitEnd();

private:
    friend class FadeBasePanel;

    void CreateHidden();
    Task<> Reveal();
    void BeginEnter(PanelType type, PanelAction begin, PanelAction end);
    void BeginExit(PanelAction begin, PanelAction end);
    void Run(PanelAction action);
    void LogStep(std::string_view step) const;

    Handle<CanvasGroup> _canvasGroup;
    PanelAction _beginAction;
    PanelAction _endAction;
    PanelType _type{};
    bool _paused = false;
    bool _leaving = false;
    bool _preparing = false;
    /// An entrance that began while the panel was preparing, and ends as it shows.
    bool _enterEndDue = false;
};

/// A panel that fades in and out, and takes input only in between.
class FadeBasePanel : public BasePanel {
public:
    void Enter(PanelType type, PanelAction begin, PanelAction end) override;
    void Exit(PanelAction begin, PanelAction end) override;

protected:
    /// An override calls this first.
    void OnCreate() override;
};

}  // namespace vialto::game
