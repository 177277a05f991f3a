/*
 * Runs the start of the experiments package and then serves the open experiments from one list,
 * `_experiments`. The start opens the local experiments, waits for the remote fetch, applies the
 * stored distribution, opens the remote experiments, calls the dynamic hook, and finally reports
 * the groups and marks the package initialized. Later changes go through the same records: the
 * list is searched by name, the record is changed, and the helper for its kind brings the stored
 * copy into line.
 */
#include "framework/experiment/experiment_module.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/experiment/analysis_client.hpp"
#include "framework/experiment/experiment_log.hpp"
#include "framework/experiment/experiment_user_helper.hpp"
#include "framework/experiment/local_experiment_helper.hpp"
#include "framework/experiment/remote_client.hpp"
#include "framework/experiment/remote_experiment_helper.hpp"

namespace vialto::nimbra {
namespace {

/// Whether an experiment is to be opened. If not, the log says why, calling it a `kind`.
template <class Config>
bool Admits(const InitialConfiguration& configuration, const Config& config, std::string_view kind) {
    // Returns false itself, so that it can serve both as a return value and as the right side of
    // `||`.
    const auto refuse = [&](std::string_view reason) {
        ExperimentLog().Warn(fmt::format("{}:[{}] is {}", kind, config.experimentName, reason));
        return false;
    };
    if (!config.Check()) return refuse("not correct!filter it");
    return configuration.ExecuteFilter(config.experimentName) || refuse("filtered by delegate.");
}

}  // namespace

Logger ExperimentModule::Provider() const {
    return ExperimentLog();
}

// The order matters. Local experiments open before the wait, so they can be looked up during it,
// and the distribution needs them open to have something to apply to. The status comes last: until
// then `WhichGroup` answers `Invalidate`, and an exception on the way leaves it so.
Task<> ExperimentModule::InitAsync() {
    const auto& provider = PackageSettings().InitProvider;
    const InitialConfiguration configuration = provider ? provider->Provide() : InitialConfiguration();
    _experiments.clear();
    co_await ExperimentUserHelper::Install();
    co_await OpenLocalExperiments(configuration);

    ExperimentLog().Info("Start fetch remote data--------->");
    _distribution = std::make_unique<FirebaseDistributeService>();
    co_await RemoteClient::WaitRemoteFetchTask(configuration.RemoteTimeoutInMs);
    // The handler just stores what was fetched. This start applies the stored distribution once,
    // below, so one that arrives later takes effect when `SyncExperiments` is next called.
    _fetchSucceeded = RemoteClient::OnRemoteFetchSuccessEvent([this] { _distribution->SyncDistribution(); });
    _distribution->SyncExperiments();

    ExperimentLog().Info("End fetch remote data,Start load remote experiment.");
    OpenRemoteExperiments(configuration);
    // Runs before the reports, so that groups which the hook changes are already in them.
    if (configuration.DynamicExperimentEvent) configuration.DynamicExperimentEvent({configuration, *_distribution});

    ReportAllGroups();
    PublishGroups();
    SetStatus(Status::Initialized);
}

Task<> ExperimentModule::OpenLocalExperiments(InitialConfiguration configuration) {
    // A copy, so that `config` in the loop stays valid while `Open` is awaited.
    const auto configs = PackageSettings().LocalExperiments;
    if (!configs) {
        ExperimentLog().Warn("There is no localExperiments.");
        co_return;
    }
    ExperimentLog().Info(fmt::format("Local experiment's count = {}", configs->size()));
    for (const LocalExpConfig& config : *configs) {
        if (!Admits(configuration, config, "experiment")) continue;
        if (auto experiment = co_await LocalExperimentHelper::Open(config, configuration)) {
            Put(std::move(experiment));
        } else {
            ExperimentLog().Warn(
                fmt::format("experiment:[{}] is not matched experiment object.", config.experimentName));
        }
    }
}

// Comes after the local ones, so a remote experiment with the name of a local one takes its place
// in the list.
void ExperimentModule::OpenRemoteExperiments(const InitialConfiguration& configuration) {
    for (const RemoteExpConfig& config : PackageSettings().RemoteExperiments) {
        if (Admits(configuration, config, "remoteExperiment")) Put(RemoteExperimentHelper::Open(config));
    }
}

void ExperimentModule::ReportAllGroups() const {
    std::set<int> ids;
    for (const auto& experiment : GetAllOpenedExperiments()) {
        // Ids must differ across local and remote experiments alike: two names with id 12 make the
        // start fail. Two configs with one name don't collide, since `Put` keeps the later.
        if (!ids.insert(experiment->Id()).second) {
            throw std::logic_error(fmt::format(
                "In experiments conducted in the same batch, the id [{}] cannot be repeated.", experiment->Id()));
        }
        AnalysisClient::ReportExpGroup(*experiment, "Initialize");
    }
}

// One user property holds the whole list, so a change to a single experiment sends all of them
// again. With none open the value is the text "null".
void ExperimentModule::PublishGroups() const {
    AnalysisClient::Analysis().SetUserProperty(
        PackageSettings().CustomReportProperty,
        _experiments.empty() ? "null" : ExperimentCoder::EncodeExperiments(GetAllOpenedExperiments()));
}

ExperimentGroup ExperimentModule::WhichGroup(std::string_view name) const {
    // During the start a record may be found whose distributed group isn't applied yet, so nothing
    // is answered before the end.
    const auto experiment = InitSucceed() ? Find(name) : nullptr;
    return experiment ? experiment->Group() : ExperimentGroup::Invalidate;
}

std::vector<std::shared_ptr<IExperiment>> ExperimentModule::GetAllOpenedExperiments() const {
    return {_experiments.begin(), _experiments.end()};
}

std::shared_ptr<LocalExperiment> ExperimentModule::GetLocalExperiment(std::string_view name) const {
    return std::dynamic_pointer_cast<LocalExperiment>(Find(name));
}

void ExperimentModule::SwitchExperimentIntoGroupForce(const std::string& name, ExperimentGroup group,
                                                      const std::string& referrer, bool serialized) {
    const auto experiment = Find(name);
    if (!experiment) throw std::invalid_argument(fmt::format("You should open the experiment [{}] first!", name));
    // Forcing the group that is already forced ends here, with no report and no storing. A group
    // that the experiment doesn't have throws before anything has changed.
    if (!experiment->SetForceGroup(group)) return;

    OnExperimentGroupChanged(*experiment, referrer);
    if (!serialized) return;
    if (const auto* local = dynamic_cast<const LocalExperiment*>(experiment.get())) {
        LocalExperimentHelper::UpdateExperiment(*local);
    } else {
        // The cast relies on each record that isn't local being a `RemoteExperiment`. A third kind
        // would need its own branch here and in `CloseExperiment`.
        RemoteExperimentHelper::UpdateExperiment(static_cast<const RemoteExperiment&>(*experiment));
    }
}

void ExperimentModule::OnExperimentGroupChanged(const IExperiment& experiment, const std::string& referrer) const {
    // Compares addresses, not names: a record that was closed, or replaced by another of the same
    // name, isn't reported.
    if (Find(experiment.Name()).get() != &experiment) return;
    AnalysisClient::ReportExpGroup(experiment, referrer);
    PublishGroups();
}

void ExperimentModule::CloseExperiment(std::string_view name) {
    const auto experiment = Find(name);
    if (!experiment) return;
    std::erase(_experiments, experiment);

    // Others may still hold this record through a shared pointer. All its groups are cleared, as
    // `Group` would otherwise fall back from one to the next and still name a group.
    experiment->group = ExperimentGroup::Invalidate;
    experiment->forceGroup = ExperimentGroup::Invalidate;
    if (auto* local = dynamic_cast<LocalExperiment*>(experiment.get())) {
        local->DistributeGroup = ExperimentGroup::Invalidate;
        LocalExperimentHelper::Close(*local);
    } else {
        RemoteExperimentHelper::Close(static_cast<const RemoteExperiment&>(*experiment));
    }
}

// Keeps names unique, which `Find` relies on. A replacement takes over the position of the earlier
// record, so the order of the list doesn't shift.
void ExperimentModule::Put(std::shared_ptr<BasicExperiment> experiment) {
    if (const auto earlier = Find(experiment->Name())) {
        std::ranges::replace(_experiments, earlier, experiment);
    } else {
        _experiments.push_back(std::move(experiment));
    }
}

std::shared_ptr<BasicExperiment> ExperimentModule::Find(std::string_view name) const {
    const auto found = std::ranges::find(_experiments, name, &BasicExperiment::experimentName);
    return found == _experiments.end() ? nullptr : *found;
}

}  // namespace vialto::nimbra
