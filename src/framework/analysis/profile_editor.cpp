/*
 * Maintains the stored profile of this install. Initialize has to run first: it loads the archive
 * into the static holder, fills in unset first-launch fields, counts the day, notes a version
 * change and saves if anything differs. Until then Find gives null and GetProfile falls back to a
 * default. IsNewUser judges the profile it is given against the running build and may write a
 * preference.
 */
#include "framework/analysis/profile_editor.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/clock.hpp"
#include "base/task_tools.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/archive/archives.hpp"
#include "framework/runtime/n.hpp"
#include "platform/device.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

/// Set for good once the player has run another build of the first version.
constexpr char kOldUserKey[] = "keyUser";

std::shared_ptr<IJsonArchive<UserProfile>>& Preference() {
    static Immortal<std::shared_ptr<IJsonArchive<UserProfile>>> archive;
    return *archive;
}

const std::string& VersionName() {
    return platform::Get<platform::IDevice>().App().version;
}

// Runs at each launch but touches only unset fields, so first values survive, and one that the
// phone couldn't give yet, left at zero or below, is asked for again next time.
void FillInFirstLaunch(UserProfile& profile) {
    AndroidPlatformService& phone = PlatformApplication::Application();
    if (profile.firstOpenTime <= 0) profile.firstOpenTime = TimeUtil::TimeMilliseconds();
    if (profile.firstInstallVersion.empty()) profile.firstInstallVersion = VersionName();
    if (profile.firstInstallVersionCode <= 0) profile.firstInstallVersionCode = phone.GetVersionCode();
    if (profile.firstInstallTime <= 0) profile.firstInstallTime = phone.GetFirstInstallTime();
    if (profile.firebaseUserFirstTouchTimestamp <= 0) {
        profile.firebaseUserFirstTouchTimestamp = std::max<std::int64_t>(0, phone.GetFirstUserTouchStamp());
    }
}

void CountActiveDay(UserProfile& profile) {
    const std::int64_t today = DateTimes::GetNowDays();
    if (profile.lastActiveDays <= 0) {
        profile.activeDays = 1;
    } else if (profile.lastActiveDays != today && profile.activeDays < std::numeric_limits<int>::max()) {
        // A launch adds one day whatever the gap: with last day 20000 and today 20003, 5 active
        // days become 6, and a second launch on day 20003 adds none.
        ++profile.activeDays;
    }
    profile.lastActiveDays = today;
}

void NoteVersion(UserProfile& profile) {
    if (profile.currentVersion != VersionName()) {
        // The exchange hands over the old value as the previous version, so on a first open that
        // is the default "Unknown".
        profile.lastInstallVersionName = std::exchange(profile.currentVersion, VersionName());
    }
    if (const int code = ApplicationExtension::GetAppVersionCode(); profile.currentVersionCode != code) {
        profile.lastInstallVersionCode = std::exchange(profile.currentVersionCode, code);
    }
}

}  // namespace

std::int64_t DateTimes::GetNowDays() {
    return std::chrono::floor<std::chrono::days>(Clock::Now()).time_since_epoch().count();
}

Task<bool> ProfileEditor::Initialize() {
    Preference() = co_await Archives::GetJsonArchiveAsync<UserProfile>("analysis_user_profile");
    const bool firstOpen = !Find();
    if (firstOpen) Preference()->SetValue(UserProfile::GetDefault());

    UserProfile& profile = *Find();
    // Copied before the edits, so that another launch on the same day with nothing new to note
    // skips the save.
    const UserProfile stored = profile;
    FillInFirstLaunch(profile);
    CountActiveDay(profile);
    NoteVersion(profile);
    if (firstOpen || profile != stored) co_await Settled(Save());
    co_return firstOpen;
}

UserProfile* ProfileEditor::Find() {
    return Preference() ? Preference()->MemoryValue() : nullptr;
}

Task<> ProfileEditor::Save() {
    return Preference()->Save();
}

UserProfile ProfileEditor::GetProfile() {
    return Find() ? *Find() : UserProfile::GetDefault();
}

bool ProfileEditor::IsNewUser(const UserProfile& profile) {
    auto& preferences = platform::Get<platform::IPreferences>();
    // Another version name answers no and leaves no trace. Only the first name with a different
    // code gets as far as setting the flag, after which even a return to the first code is no
    // longer new.
    if (preferences.GetInt(kOldUserKey) == 1 || profile.firstInstallVersion != VersionName()) return false;
    if (profile.firstInstallVersionCode == ApplicationExtension::GetAppVersionCode()) return true;
    preferences.SetInt(kOldUserKey, 1);
    preferences.Save();
    return false;
}

}  // namespace vialto::nimbra
