/*
 * Stores the remote table that assigns experiments to groups and applies it to the local
 * experiments. SyncDistribution refreshes the archive, and SyncExperiments works from the archive
 * alone, so it must run after the refresh for new assignments to count. When a refresh brings
 * nothing usable, the table stored earlier stays in force.
 */
#include "framework/experiment/distribute_service.hpp"

#include <optional>

#include <fmt/format.h>

#include "framework/archive/archives.hpp"
#include "framework/experiment/experiment_client.hpp"
#include "framework/experiment/experiment_log.hpp"
#include "framework/experiment/experiment_records.hpp"
#include "framework/experiment/experiment_user_helper.hpp"
#include "framework/experiment/remote_client.hpp"

namespace vialto::nimbra {
namespace {

// NewUser and OldUser are opposites, as are NewInstallUser and UpgradeUser, so a player matches
// one target of each pair.
bool AppliesToPlayer(DistributeObject target) {
    switch (target) {
        case DistributeObject::All:
            return true;
        case DistributeObject::NewUser:
            return ExperimentUserHelper::NewUser();
        case DistributeObject::OldUser:
            return !ExperimentUserHelper::NewUser();
        case DistributeObject::NewInstallUser:
            return ExperimentUserHelper::NewInstallUser();
        case DistributeObject::UpgradeUser:
            return !ExperimentUserHelper::NewInstallUser();
    }
    // Reached only by a value that is none of the enumerators; its entry is then skipped.
    return false;
}

}  // namespace

FirebaseDistributeService::FirebaseDistributeService()
    : _archive(Archives::GetJsonArchive<DistributionConfig>("lib_exp_distributions")) {}

void FirebaseDistributeService::SyncDistribution() {
    ExperimentLog().Info("Start SyncDistribution--------->");
    ConfigValue value;
    try {
        value = RemoteClient::GetRemoteValue("experiments_distribution");
    } catch (const std::exception& error) {
        ExperimentLog().Warn(fmt::format("Get distribution failed.{}", error.what()));
    }
    // A value from any other source says nothing of the remote table, so it must not overwrite or
    // clear the stored one.
    if (value.Source() != ValueSource::Remote) return;

    // An empty text that did come from the remote source withdraws the table, unlike a failed
    // fetch.
    if (value.StringValue().empty()) {
        _archive->Clear();
        ExperimentLog().Warn("Distribution config's text is null.");
    } else {
        Store(value.StringValue());
    }
}

void FirebaseDistributeService::Store(const std::string& text) {
    try {
        // The optional tells a text that parses to no value, which clears the archive, from one
        // that can't be parsed, which throws and keeps the old table.
        if (auto distribution = FromJsonText<std::optional<DistributionConfig>>(text)) {
            _archive->SetValue(std::move(*distribution));
            _archive->Save();
        } else {
            _archive->Clear();
        }
    } catch (const JsonError& error) {
        ExperimentLog().Warn(fmt::format("JsonUtility from json content [{}] parse failed.{}", text, error.what()));
    }
}

void FirebaseDistributeService::SyncExperiments() {
    ExperimentLog().Info("Start SyncExperiments--------->");
    const std::optional<DistributionConfig> distribution = _archive->Value();
    if (!distribution || distribution->configs.empty()) {
        ExperimentLog().Warn(distribution ? "Distribution config's length is 0." : "Distribution config is null.");
        return;
    }
    // Entries are applied in list order, and two that name the same experiment both reach it. A
    // name without a local experiment is passed over silently.
    for (const DistributionConfig::Config& entry : distribution->configs) {
        if (!entry.enable || !AppliesToPlayer(entry.distributeObject)) continue;
        if (const auto experiment = ExperimentClient::GetLocalExperiment(entry.experimentName)) {
            experiment->DistributeGroupTo(entry.distributeGroup);
        }
    }
}

}  // namespace vialto::nimbra
