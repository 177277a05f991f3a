/*
 * Lists the opened experiments, each in a box with its facts, group toggles and buttons. The list
 * is fetched anew in every pass, and what the controls change goes through `ExperimentActions`, so
 * the panel itself keeps only a scroll position.
 */
#include "debugconsole/legacy/panels/experiment_panel.hpp"

#include "base/format.hpp"
#include "debugconsole/models/experiment_actions.hpp"
#include "engine/gui/gui.hpp"
#include "framework/experiment/experiment_client.hpp"

namespace vialto::console {
namespace {

using nimbra::ExperimentClient;
using nimbra::ExperimentGroup;
using nimbra::IExperiment;

constexpr float kBadgeWidth = 60;
constexpr float kItemGap = 6;

void DrawGroupToggles(const IExperiment& experiment) {
    gui::Label("强制切换分组为:");
    // Groups count from 1 up to and including the group count: a count of 3 gives toggles for 1, 2
    // and 3.
    for (int number = 1; number <= experiment.GroupCount(); ++number) {
        const auto group = static_cast<ExperimentGroup>(number);
        const bool current = group == experiment.Group();
        gui::SameLine(kItemGap);
        // The toggle returns its state, which is true in every pass for the current group. Without
        // `!current` that group would be forced again and again; with it, pressing the current
        // group does nothing.
        if (gui::Toggle("exp_group_" + ToText(group), ToText(group), current) && !current) {
            ExperimentActions::ForceGroup(experiment, group);
        }
    }
}

void DrawButtons(IExperiment& experiment) {
    if (gui::Button("exp_delete", "清除实验存档")) ExperimentActions::ConfirmAndClose(experiment.Name());
    if (ExperimentActions::IsRemote(experiment)) {
        gui::SameLine();
        if (gui::Button("extra_btn", "配置详情")) ExperimentActions::ShowEntries(experiment);
    }
    // Only a forced group has something to cancel, so other experiments do not get this button.
    if (ExperimentActions::IsForced(experiment)) {
        gui::SameLine();
        if (gui::Button("switchBtn", "取消强制分组")) ExperimentActions::ClearForceGroup(experiment);
    }
}

void DrawItem(IExperiment& experiment) {
    gui::Label("实验名:" + experiment.Name());
    gui::SameLineFromRight(kBadgeWidth);
    gui::Badge(ExperimentActions::IsRemote(experiment) ? "远程" : "本地", kBadgeWidth);
    gui::Label("实验Id:" + ToText(experiment.Id()));

    // Read before the toggles are drawn, so a group forced below shows in this label from the next
    // pass on.
    const ExperimentGroup group = experiment.Group();
    gui::Label(FormatPattern("当前分组:{0}【分组数：{1}】【来源:{2}】",
                             group == ExperimentGroup::Invalidate ? "-" : ToText(group), experiment.GroupCount(),
                             experiment.GroupSource()));
    DrawGroupToggles(experiment);
    DrawButtons(experiment);
}

}  // namespace

void ExperimentPanel::OnDraw() {
    // Asked first, so that an uninitialized client is told apart from one without experiments.
    if (!ExperimentClient::IsInitialized()) return gui::Label(ExperimentActions::kNotInitialized);
    const auto experiments = ExperimentClient::GetAllOpenedExperiments();
    if (experiments.empty()) return gui::Label("分组实验为空...");

    gui::ScrollArea("experiments", _scrollPosition, {}, [&](Vec2) {
        for (const auto& experiment : experiments) {
            gui::Box(experiment->Name(), [&] { DrawItem(*experiment); });
            gui::Space(kItemGap);
        }
    });
}

}  // namespace vialto::console
