/*
 * Puts a scrolling column of sub-tabs beside one content column, which all sub-panels share and
 * which is emptied and redrawn at each selection.
 */
#include "debugconsole/retained/panels/sub_tab_panel.hpp"

#include "debugconsole/retained/ui_factory.hpp"

namespace vialto::console {
namespace {

constexpr float kTabFontSize = 20;
constexpr float kTabColumnWidth = 200;
constexpr float kDividerWidth = 2;

}  // namespace

void SubTabPanel::OnCreateView(SceneObject& parent) {
    // Once built, the view is left alone, which keeps the selected sub-tab and its content.
    if (_content) return;
    const auto child = UIFactory::CreateRow(parent).Grow();
    child->options.stretch = true;

    const auto tabBar = AddUi<Stack>(child, "SubTabBar", Axis::Vertical, StackOptions{.stretch = true});
    const auto tabs = UIFactory::CreateScrollColumn(tabBar.Size(kTabColumnWidth));
    for (const auto& subPanel : _subPanels) _tabs.Add(*UIFactory::CreateTab(tabs, subPanel->Title(), kTabFontSize));
    AddUi<Image>(child, "Divider", DebugSettings::kDivider).Size(kDividerWidth);
    _content = UIFactory::CreateColumn(child);
    // Needs `_content`, into which the selection draws.
    _tabs.Select(0);
}

void SubTabPanel::Show(size_t index) {
    UIFactory::Clear(*_content);
    _subPanels[index]->DrawGUI(*_content);
}

}  // namespace vialto::console
