/*
 * Tells new players from returning ones by comparing the running app version with the version of
 * the package's first run and with the analytics profile. `Install` waits for analytics, reads or
 * creates the stored version and then sets two flags, which the getters return without any
 * waiting.
 */
#include "framework/experiment/experiment_user_helper.hpp"

#include <string>

#include "base/task_tools.hpp"
#include "framework/archive/archives.hpp"
#include "framework/experiment/analysis_client.hpp"
#include "platform/device.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

/// Where an earlier release kept the first version.
constexpr char kLegacyVersionKey[] = "lib_first_install_ver";

struct LibraryMeta {
    std::string installVersion;
};
BOOST_DESCRIBE_STRUCT(LibraryMeta, (), (installVersion))

constinit bool newUser = false;
constinit bool newInstallUser = false;

/// The version under which the package first ran on this device.
Task<std::string> InstallVersion(std::string currentVersion) {
    const auto archive = co_await Archives::GetJsonArchiveAsync<LibraryMeta>("exp_install_meta");
    // A stored version wins over the current one, so it stays the same through later app updates.
    if (const auto stored = archive->Value()) co_return stored->installVersion;

    auto& preferences = platform::Get<platform::IPreferences>();
    const LibraryMeta meta{preferences.GetString(kLegacyVersionKey, currentVersion)};
    archive->SetValue(meta);
    co_await Settled(archive->Save());
    // Deleted after the save has ended, so a stop in between leaves the old key to be read at the
    // next start.
    if (preferences.HasKey(kLegacyVersionKey)) preferences.DeleteKey(kLegacyVersionKey);
    co_return meta.installVersion;
}

}  // namespace

Task<> ExperimentUserHelper::Install() {
    IAnalysis& analysis = AnalysisClient::Analysis();
    co_await analysis.InitTask();

    const std::string version = platform::Get<platform::IDevice>().App().version;
    const std::string installVersion = co_await InstallVersion(version);
    const UserProfile profile = analysis.GetUserProfile();
    // With a stored "1.2" and a profile of "1.2", this is true while 1.2 runs and false once 1.3
    // does.
    newUser = installVersion == version && profile.firstInstallVersion == version;
    newInstallUser = newUser && profile.IsNewUser();
}

bool ExperimentUserHelper::NewUser() {
    return newUser;
}

bool ExperimentUserHelper::NewInstallUser() {
    return newInstallUser;
}

}  // namespace vialto::nimbra
