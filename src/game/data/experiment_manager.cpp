/*
 * Fetches a player's experiment group on demand: each query goes through IsInGroup, which calls
 * Init while _group is empty and then compares letters. The three experiments live in one static
 * object that the first call of Linked builds, so LinkExp and the accessors can come in any order.
 */
#include "game/data/experiment_manager.hpp"

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "framework/experiment/experiment_client.hpp"
#include "game/data/log_utils.hpp"

namespace vialto::game {
namespace {

using nimbra::ExperimentGroup;
using nimbra::ExperimentMode;

struct Experiments {
    BaseExperiment exp11{"exp_dda_v7", ExperimentMode::Local};
    BaseExperiment exp12{"ad_killed_v1", ExperimentMode::Local};
    BaseExperiment exp6{"exp_level_6", ExperimentMode::Local};
};

Experiments& Linked() {
    static Immortal<Experiments> experiments;
    return *experiments;
}

}  // namespace

void BaseExperiment::Init() {
    const ExperimentGroup group = nimbra::ExperimentClient::WhichGroup(_name);
    LogUtils::ExpLog(fmt::format("{} = {}", _name, EnumName(group)));
    // Leaves _group empty, so the next query asks again.
    if (group == ExperimentGroup::Invalidate) return;

    LogUtils::ExpLog(_name + " init succeed.");
    // The name has to be the bare letter, as IsInGroup compares it with "A" to "D".
    _group = EnumName(group <= ExperimentGroup::D ? group : ExperimentGroup::A);
    LogUtils::ExpLog(_name + " set group to " + _group);
}

bool BaseExperiment::IsInGroup(std::string_view letter) {
    if (!InitSucceed()) Init();
    return _group == letter;
}

void ExperimentManager::LinkExp() {
    Linked();
}

BaseExperiment& ExperimentManager::Exp11() {
    return Linked().exp11;
}

BaseExperiment& ExperimentManager::Exp12() {
    return Linked().exp12;
}

BaseExperiment& ExperimentManager::Exp6() {
    return Linked().exp6;
}

}  // namespace vialto::game
