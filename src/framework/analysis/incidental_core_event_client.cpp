/*
 * Reports the player's profile at launch, and the advertising id's presence until that has been
 * recorded once. The properties and the first open go out before the first wait, so a slow id
 * request can't hold them back. The flag that stops later reports is set after the event is sent,
 * and then saved.
 */
#include "framework/analysis/incidental_core_event_client.hpp"

#include <algorithm>

#include "base/task_tools.hpp"
#include "engine/scene/wait.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/analysis/profile_editor.hpp"
#include "framework/attribution/attribution_storage.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::nimbra {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): the module lives for the process.
Task<> IncidentalCoreEventClient::StartAnalysis(ICondition& analysis, bool firstOpen) {
    constexpr Seconds kIdentifiedDelay = 100ms;
    UserProfile* profile = ProfileEditor::Find();
    if (!profile) co_return;

    // With zero active days the property isn't touched.
    if (profile->activeDays > 0) analysis.SetUserProperty("activedays", ToText(profile->activeDays));
    analysis.SetUserProperty("lib_first_open_timestamp", ToText(profile->firstOpenTime));
    HandleInstallDaysProperty(*profile, analysis);
    if (firstOpen) analysis.SendEvent("lib_first_open_game");

    if (profile->reportedAdvertising) co_return;
    const std::optional<std::string> adId = co_await ApplicationExtension::GetAdIdAsync();
    // A missing id is tested as empty text. Stopping here leaves the flag unset, so a later launch
    // tries again.
    if (!AttributionStorage::IsRealId(adId.value_or(""))) co_return;
    co_await Delay(kIdentifiedDelay);
    analysis.SendEvent("lib_user_identified");
    // Looked up anew, since `profile` was obtained before the two waits.
    ProfileEditor::Find()->reportedAdvertising = true;
    co_await Settled(ProfileEditor::Save());
}

void IncidentalCoreEventClient::HandleInstallDaysProperty(const UserProfile& profile, ICondition& analysis) {
    // A clock set back to before the first open counts as no time passed, not as negative days.
    const std::chrono::milliseconds elapsed(std::max<int64_t>(0, TimeUtil::TimeMilliseconds() - profile.firstOpenTime));
    // Counts full periods of 24 hours and not calendar dates: 47 hours give 1.
    analysis.SetUserProperty("installDays", ToText(std::chrono::floor<std::chrono::days>(elapsed).count()));
}

}  // namespace vialto::nimbra
