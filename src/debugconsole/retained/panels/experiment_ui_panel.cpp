/*
 * Lists the open experiments, each in an `ExperimentItem` whose buttons act on the experiment it
 * currently shows. `Reload` fetches the experiments into `_experiments` and refreshes the list,
 * whose rows then call `Show` by index. It runs when the tab is selected, after each action, and
 * once the client is initialized, if the view exists by then.
 */
#include "debugconsole/retained/panels/experiment_ui_panel.hpp"

#include "base/format.hpp"
#include "debugconsole/debug_box.hpp"
#include "debugconsole/models/experiment_actions.hpp"
#include "debugconsole/retained/ui_factory.hpp"
#include "engine/scene/wait.hpp"
#include "engine/ui/list_view.hpp"
#include "framework/experiment/experiment_client.hpp"

namespace vialto::console {
namespace {

using namespace UIFactory;
using nimbra::ExperimentClient;
using nimbra::ExperimentGroup;

constexpr float kItemHeight = 260;
constexpr Vec2 kBadgeSize{88, 44};
constexpr Color kBadgeColor = Color::Rgb(0x00A83C, 0.6f);

/// One experiment's box in the list.
class ExperimentItem final : public Component {
public:
    /// `changed` is called after each action.
    explicit ExperimentItem(std::function<void()> changed) : _changed(std::move(changed)) {}

    void Show(std::shared_ptr<nimbra::IExperiment> experiment) {
        // Must be compared before the assignment below. A reload that binds the same experiment
        // keeps the group picked in the field; a different experiment starts again at A.
        if (_experiment != experiment) _choice.SetValue(ExperimentGroup::A);
        _experiment = std::move(experiment);
        _source->SetText(ExperimentActions::IsRemote(*_experiment) ? "远端" : "本地");
        _name->SetText(_experiment->Name());
        _id->SetText(ToText(_experiment->Id()));
        _group->SetText(FormatPattern("{0}【总分组数:{1}】", _experiment->Group(), _experiment->GroupCount()));
        _groupSource->SetText(ToText(_experiment->GroupSource()));
        // Only a remote experiment has the button for its entries, and only a forced one the
        // button to stop forcing.
        _extraButton->SetActive(ExperimentActions::IsRemote(*_experiment));
        _switchButton->SetActive(ExperimentActions::IsForced(*_experiment));
    }

private:
    // Builds the box before an experiment is known. The handlers read `_experiment` when clicked,
    // so the same buttons serve whichever experiment `Show` was last given.
    void OnCreate() override {
        // The margin makes the space between items: of a row's 260, the box takes 244.
        _box = CreateBorderBox(Object()).Fill({.bottom = DebugSettings::kGap});
        _name = CreateLabel(AddRow("实验名:")).Named("exp_name");
        _id = CreateLabel(AddRow("实验ID:")).Named("exp_id");

        SceneObject& group = AddRow("当前分组:");
        _group = CreateLabel(group).Named("exp_group");
        _extraButton =
            AddAction(group, "extra_btn", "配置详情", [this] { ExperimentActions::ShowEntries(*_experiment); });
        _switchButton =
            AddAction(group, "switchBtn", "取消强制分组", [this] { ExperimentActions::ClearForceGroup(*_experiment); });
        _groupSource = CreateLabel(AddRow("分组源:")).Named("group_source");

        SceneObject& force = AddRow("强制切换分组为:");
        _choice = EnumField(force, "exp_choice", {}, ExperimentGroup::A);
        AddAction(force, "exp_force", "确定", [this] {
            // The message appears only if the group was forced, but the list is reloaded in either
            // case.
            if (ExperimentActions::ForceGroup(*_experiment, _choice.Value())) DebugBox::Alert("切换分组成功！");
        });
        AddAction(force, "exp_delete", "删除实验", [this] { ExperimentClient::CloseExperiment(_experiment->Name()); });

        // Left out of the layout, so that it lies over the top right corner, 16 from both edges,
        // and doesn't take the place of a row.
        const auto badge = CreatePlate(*_box, "Badge", kBadgeColor).Size(kBadgeSize.x, kBadgeSize.y).IgnoreLayout();
        badge.Pivot(Anchor::kTopRight).At(Anchor::kTopRight, -DebugSettings::kGap, -DebugSettings::kGap);
        _source = CreateLabel(badge).Named("source");
    }

    SceneObject& AddRow(std::string label) {
        const auto row = CreateRow(*_box).Grow();
        CreateSubLabel(row, std::move(label));
        return row;
    }

    SceneObject& AddAction(SceneObject& row, std::string name, std::string caption, std::function<void()> action) {
        // The action is attached before `_changed`, so that the reload already sees its effect,
        // such as a group that is no longer forced.
        return CreateButton(row, std::move(name), std::move(caption)).OnClick(std::move(action)).OnClick(_changed);
    }

    std::function<void()> _changed;
    std::shared_ptr<nimbra::IExperiment> _experiment;
    Handle<SceneObject> _box;
    Handle<Label> _source;
    Handle<Label> _name;
    Handle<Label> _id;
    Handle<Label> _group;
    Handle<Label> _groupSource;
    Handle<SceneObject> _extraButton;
    Handle<SceneObject> _switchButton;
    EnumField<ExperimentGroup> _choice;
};

}  // namespace

void ExperimentUIPanel::OnCreateView(SceneObject& parent) {
    // The label and the list are built once; later selections of the tab only reload them.
    if (!_experimentListView) {
        _emptyLabel = CreateSubLabel(parent);
        _emptyLabel->SetAlign(Align::Center);
        const auto makeItem = [this](SceneObject& row) -> ListView::Bind {
            ExperimentItem& item = row.Add<ExperimentItem>([this] { Reload(); });
            // The item can be captured by reference because it is a component of the row that this
            // function fills.
            return [this, &item](size_t index) { item.Show(_experiments[index]); };
        };
        _experimentListView = AddUi<ListView>(parent, "Experiments", kItemHeight, makeItem).Grow();
    }
    Reload();
}

// Started by `OnInitialized` and stopped by `OnDestroy`, so the wait can span any number of tab
// switches.
Task<> ExperimentUIPanel::ReloadOnceInitialized() {
    co_await WaitUntil(ExperimentClient::IsInitialized);
    // If the tab hasn't been selected yet there is nothing to refresh, and `OnCreateView` will
    // reload anyway.
    if (_experimentListView) Reload();
}

// Needs the label and the list, so the view must have been built.
void ExperimentUIPanel::Reload() {
    const bool initialized = ExperimentClient::IsInitialized();
    // Cleared first, so that the list is empty while the client isn't initialized. The label then
    // says so, and otherwise that there are no experiments.
    _experiments.clear();
    if (initialized) _experiments = ExperimentClient::GetAllOpenedExperiments();
    _emptyLabel->SetText(initialized ? "当前分组实验为空..." : ExperimentActions::kNotInitialized);
    _emptyLabel->Object().SetActive(_experiments.empty());
    // Follows the change of `_experiments`, which the rows index.
    _experimentListView->Refresh(_experiments.size());
}

}  // namespace vialto::console
