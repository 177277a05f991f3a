#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/geometry.hpp"
#include "game/data/prop_settings.hpp"
#include "game/data/singleton.hpp"
#include "game/shell/base_panel.hpp"
#include "game/shell/tool_panels.hpp"

namespace vialto::game {

/// The stack of open panels, and the tools that lie over it: toast, ad overlay and flying rewards.
///
/// Only the top panel takes input, and a dark backdrop shows while any is open. Panels that die with their scene drop
/// out of the stack.
class UIManager final : public Singleton<UIManager> {
public:
    /// The parent of pushed panels; see `BuildPanelCanvas`.
    void SetPanelCanvas(SceneObject& canvas);
    /// Called once by the scene "Game": `SetToolPanel(ToolPanels::Build())`.
    void SetToolPanel(ToolPanels tools);

    /// Pauses the top panel and loads another, which arrives in a later frame. `begin` is the place to call its `Init`.
    /// A `single` panel that is loading isn't pushed twice, and one that is open is entered again.
    void PushPanel(PanelType type, bool single = false, PanelAction begin = {}, PanelAction end = {});
    void Push(PanelType type, SceneObject& canvas, bool single, PanelAction begin = {}, PanelAction end = {});

    /// Closes the top panel; false if there is none. When its exit ends, the panel below resumes, `end` runs, and
    /// with `release` the panel is destroyed.
    bool Pop(PanelAction begin = {}, PanelAction end = {}, bool release = true);
    /// Closes `panel` wherever it stands. Throws if it isn't stacked.
    /// It is a template so that `Pop({}, end)` isn't taken for a null panel.
    template <class Panel>
    bool Pop(Panel* panel, PanelAction begin = {}, PanelAction end = {}, bool release = true) {
        Close(panel, std::move(begin), std::move(end), release);
        return true;
    }
    /// Closes every panel; the callbacks go to the last.
    bool PopAll(PanelAction begin = {}, PanelAction end = {}, bool release = true);

    /// Destroys the open single panel of that type, without an exit.
    void ReleasePanel(PanelType type);
    /// Forgets every panel, leaving their objects alone.
    void ReleaseAll();

    /// The open panels, bottom first.
    std::vector<BasePanel*> AllPanelStack() const;
    bool PanelAny() const { return !AllPanelStack().empty(); }
    bool IsStacked(const BasePanel* panel) const;
    /// The panels on their way in: each load under way.
    const std::vector<PanelType>& LoadingPanels() const { return _loading; }
    /// The panels that have left the stack and still play their way out, oldest first.
    std::vector<BasePanel*> ExitingPanels() const;

    void Toast(const std::string& text);
    /// Shows or hides the overlay around fullscreen ads; see `AdLoadingPopup`.
    void AdLoading(bool show, std::function<void()> callback = {});
    bool HasAdLoding() const;
    /// Whether the overlay is up, from the moment it is asked for.
    bool IsAdLoadingUp() const;

    /// Coins worth `multi` each burst from the centre and fly to `endPosition` (world space), each raising the amount
    /// that the counters show. It changes no stored data. Throws unless `addition` is a multiple of `multi`.
    void GetMultiGold(int lastAmount, int addition, Vec2 endPosition, int multi, std::function<void()> onComplete = {});
    /// Takes over `propContent`, flies it to `endPosition`, updates the prop's counter and destroys it.
    void GetProp(PropType type, int lastAmount, int addition, SceneObject& propContent, Vec2 endPosition,
                 std::function<void()> onComplete = {});

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    Task<> LoadAndStack(PanelType type, Handle<SceneObject> canvas, bool single, PanelAction begin, PanelAction end);
    void Close(BasePanel* panel, PanelAction begin, PanelAction end, bool release);
    void Unstack(const BasePanel& panel);
    BasePanel* Top() const;
    void ResumeTop();
    void RefreshBackdrop();

    std::vector<Handle<BasePanel>> _stack;
    std::vector<Handle<BasePanel>> _exiting;
    /// A type is listed once for each load under way.
    std::vector<PanelType> _loading;
    std::map<PanelType, Handle<BasePanel>> _singles;
    ToolPanels _tools;
};

}  // namespace vialto::game
