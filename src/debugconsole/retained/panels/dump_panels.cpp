/*
 * Turns each `Dump` into a sub-panel that draws its heading, lines and action buttons, so both
 * panels here differ only in the dumps they ask for.
 */
#include "debugconsole/retained/panels/dump_panels.hpp"

#include "debugconsole/models/dumps.hpp"
#include "debugconsole/retained/ui_factory.hpp"

namespace vialto::console {
namespace {

class DumpDrawer final : public ISubPanel {
public:
    explicit DumpDrawer(Dump dump) : _dump(std::move(dump)) {}

    std::string Title() const override { return _dump.title; }

    void DrawGUI(SceneObject& parent) override {
        const auto column = UIFactory::CreateScrollColumn(parent);
        if (!_dump.heading.empty()) UIFactory::CreateTitleLabel(column, _dump.heading);
        // `lines` is a function called at each drawing, so selecting the sub-tab again shows
        // current values.
        for (const std::string& line : _dump.lines()) UIFactory::CreateLongText(column, line);
        // The caption serves as both the button's name and its text.
        for (const auto& [caption, run] : _dump.actions) UIFactory::CreateButton(column, caption, caption).OnClick(run);
    }

private:
    Dump _dump;
};

std::vector<std::unique_ptr<ISubPanel>> DrawersOf(std::vector<Dump> dumps) {
    std::vector<std::unique_ptr<ISubPanel>> drawers;
    drawers.reserve(dumps.size());
    // The vector was taken by value, so its dumps can be moved out. Their order becomes that of
    // the sub-tabs.
    for (Dump& dump : dumps) drawers.push_back(std::make_unique<DumpDrawer>(std::move(dump)));
    return drawers;
}

}  // namespace

SubTabPanel::SubPanels EnvironmentPanel::CreateSubPanels() const {
    return DrawersOf(EnvironmentDumps(FrontEnd::Retained));
}

SubTabPanel::SubPanels SettingsPanel::CreateSubPanels() const {
    return DrawersOf(SettingsDumps());
}

}  // namespace vialto::console
