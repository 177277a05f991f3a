/*
 * Draws panels made of dumps, with one sub-tab for each. `DrawSubTabs` must come before
 * `DrawSelected`, so that a click shows its dump in the same pass.
 */
#include "debugconsole/legacy/panels/legacy_dump_panels.hpp"

#include "engine/gui/gui.hpp"

namespace vialto::console {

void LegacyDumpPanel::DrawSubTabs() {
    constexpr size_t kTabsPerRow = 5;
    const size_t chosen = gui::SelectionGrid(_selected, TitlesOf(_dumps), kTabsPerRow);
    // All tabs share one scroll offset, so a change of tab goes back to the top.
    if (std::exchange(_selected, chosen) != chosen) _scrollOffset = {0, 0};
}

void LegacyDumpPanel::DrawSelected() {
    const Dump& dump = _dumps[_selected];
    if (!dump.heading.empty()) gui::Label(dump.heading);
    gui::ScrollArea("dump", _scrollOffset, {.boxed = true}, [&](Vec2 view) {
        for (const std::string& line : dump.lines()) gui::Label(line);
        for (const auto& [caption, run] : dump.actions) {
            if (gui::Button(caption, caption, {.size = {view.x, 0}})) run();
        }
    });
}

void LegacyEnvironmentPanel::OnDraw() {
    DrawSubTabs();
    _interceptTouchEvent = gui::Toggle("intercept", "当前页卡拦截事件", _interceptTouchEvent);
    DrawSelected();
}

void LegacySettingsPanel::OnDraw() {
    // `DrawSelected` indexes the list unchecked and needs at least one dump.
    if (_dumps.empty()) return gui::Label("未找到已注册的公共库设置");
    DrawSubTabs();
    DrawSelected();
}

}  // namespace vialto::console
