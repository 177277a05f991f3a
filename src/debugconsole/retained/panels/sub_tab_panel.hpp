#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debugconsole/panel.hpp"
#include "debugconsole/retained/tab_group.hpp"

namespace vialto::console {

class ISubPanel {
public:
    virtual ~ISubPanel() = default;
    virtual std::string Title() const = 0;
    /// Builds its content into an empty column, each time it is selected.
    virtual void DrawGUI(SceneObject& parent) = 0;
};

/// A panel with a column of sub-tabs beside its content. It comes back as it was left.
class SubTabPanel : public IUIDebugPanel {
public:
    void OnInitialized() final { _subPanels = CreateSubPanels(); }
    void OnCreateView(SceneObject& parent) final;

protected:
    using SubPanels = std::vector<std::unique_ptr<ISubPanel>>;

    virtual SubPanels CreateSubPanels() const = 0;

private:
    void Show(size_t index);

    SubPanels _subPanels;
    TabGroup _tabs{[this](std::optional<size_t>, size_t to) { Show(to); }};
    Handle<SceneObject> _content;
};

}  // namespace vialto::console
