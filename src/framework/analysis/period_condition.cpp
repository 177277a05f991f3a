/*
 * Decides whether a periodic event is still inside its window. The rule's tick type picks an
 * anchor time, from the profile, the platform or a stored first-send time, and the hours since
 * then are compared with the rule's duration. Asking can write: the first question about a send
 * time stores the current time.
 */
#include "framework/analysis/period_condition.hpp"

#include <chrono>
#include <stdexcept>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/text.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/analysis/profile_editor.hpp"
#include "framework/archive/archives.hpp"
#include "framework/runtime/n.hpp"

namespace vialto::nimbra {
namespace {

constexpr std::int64_t kUnknown = -1;

std::int64_t KnownOrNot(std::int64_t time) {
    return time > 0 ? time : kUnknown;
}

std::int64_t FirstSendTime(const std::string& eventName) {
    const auto times = Archives::GetArchive<IPreferenceArchive>("analysis_send_time");
    // A stored time of zero or less counts as absent, so the window starts at this query and later
    // ones return the same value.
    if (ReadOrForget<std::int64_t>(*times, eventName, 0) <= 0) times->SetLong(eventName, TimeUtil::TimeMilliseconds());
    return times->GetLong(eventName);
}

}  // namespace

bool ConfigKeyValue::IsValid() const {
    return Duration > 0 && !IsBlank(Key);
}

std::string ConfigKeyValue::ToString() const {
    return fmt::format("Key：{} Util {} {} hours.", Key, ToText(TickType), Duration);
}

bool PeriodCondition::Test(const ConfigKeyValue& rule) {
    if (!rule.IsValid()) return false;
    const std::int64_t anchor = GetTimestampByTickType(rule.TickType, rule.Key);
    const std::chrono::milliseconds elapsed(TimeUtil::TimeMilliseconds() - anchor);
    // An unknown anchor lets the event through. Elapsed time is rounded up: with a duration of 24,
    // exactly 24 hours still passes, while one millisecond more counts as 25 and fails.
    return anchor < 0 || std::chrono::ceil<std::chrono::hours>(elapsed).count() <= rule.Duration;
}

std::int64_t PeriodCondition::GetTimestampByTickType(TickType type, const std::string& eventName) {
    const UserProfile* profile = ProfileEditor::Find();
    switch (type) {
        case TickType::FirstOpenTime:
            return profile ? KnownOrNot(profile->firstOpenTime) : kUnknown;
        case TickType::FirstInstallTime:
            return profile ? KnownOrNot(profile->firstInstallTime) : kUnknown;
        case TickType::LastUpdateTime:
            return KnownOrNot(PlatformApplication::Application().GetLastUpdateTime());
        case TickType::FirstSendTime:
            return FirstSendTime(eventName);
    }
    throw std::out_of_range("type: " + ToText(type));
}

}  // namespace vialto::nimbra
