/*
 * Carries out the button presses of the experiment panels through the experiment framework and
 * puts results into dialogs. Where local and remote experiments differ, the object's dynamic type
 * decides which helper is called. Closing an experiment takes two steps: the question is shown
 * first, and its button does the work later.
 */
#include "debugconsole/models/experiment_actions.hpp"

#include "debugconsole/debug_box.hpp"
#include "framework/experiment/experiment_client.hpp"
#include "framework/experiment/experiment_records.hpp"
#include "framework/experiment/local_experiment_helper.hpp"
#include "framework/experiment/remote_experiment_helper.hpp"

namespace vialto::console::ExperimentActions {

using namespace nimbra;

bool ForceGroup(const IExperiment& experiment, ExperimentGroup group) {
    // Refused up front, so the client is not asked to switch to this value.
    if (group == ExperimentGroup::Invalidate) {
        DebugBox::Alert("错误!不可设置分组为不可用！可选择删除实验");
        return false;
    }
    try {
        ExperimentClient::SwitchExperimentIntoGroupForce(experiment.Name(), group, "ForceGroupPanel", true);
    } catch (const std::exception& error) {
        DebugBox::Alert(std::string("错误!") + error.what());
        return false;
    }
    // The switch can succeed without taking effect, because a group distributed remotely outranks
    // a forced one. The source is therefore read after the switch, and the result is false in that
    // case.
    if (experiment.GroupSource() != GroupSource::DistributeGroup) return true;
    DebugBox::Alert("切换分组已成功，但当前分组来源为更高优先级的远程下发，目前将无法生效。");
    return false;
}

void ClearForceGroup(IExperiment& experiment) {
    if (auto* local = dynamic_cast<LocalExperiment*>(&experiment)) LocalExperimentHelper::ClearForceGroup(*local);
    if (auto* remote = dynamic_cast<RemoteExperiment*>(&experiment)) RemoteExperimentHelper::ClearForceGroup(*remote);
    DebugBox::Alert("操作成功！");
}

void ShowEntries(const IExperiment& experiment) {
    // For any other kind of experiment this does nothing, and no dialog opens.
    if (const auto* remote = dynamic_cast<const RemoteExperiment*>(&experiment)) {
        DebugBox::Alert("配置详情为:" + remote->GetEntriesDesc());
    }
}

void ConfirmAndClose(const std::string& name) {
    const auto question = std::make_shared<MessageSlice>(
        MessageType::Warning,
        "请注意:执行此操作将会清除该游戏实验分组存档数据.并且不会真正移除实验，"
        "实验将在下次游戏启动时重新创建分组信息(如需移除实验，请前往ZAR/实验/设置)。是否继续",
        "继续", [name](MessageSlice& slice) {
            slice.Close();
            ExperimentClient::CloseExperiment(name);
            DebugBox::Alert("清除实验存档成功!");
        });
    // Captures a plain reference: the slice owns this action, so a shared pointer to the slice
    // would form a cycle and keep it alive forever.
    question->AddMenu("取消", [&slice = *question] { slice.Close(); });
    DebugBox::Message(question);
}

}  // namespace vialto::console::ExperimentActions
