#include "framework/valueevents/rules/remote_rule.hpp"

#include "base/format.hpp"

namespace vialto::nimbra {
namespace {

constexpr std::string_view kStartPattern = "MM/dd/yyyy HH:mm:ss";

}  // namespace

bool RemoteRule::Contains(std::string_view eventName) const {
    return std::ranges::find(event_group, eventName, &EventCondition::event_name) != event_group.end();
}

double TimedRecord::EventTime() const {
    return Seconds(Clock::Now() - StartDateTime) / 1h;
}

void TimedRecord::BeforeSave() {
    StartDateTimeString = FormatTime(StartDateTime, kStartPattern);
}

void TimedRecord::AfterLoad() {
    if (const auto start = ParseTime(StartDateTimeString, kStartPattern)) {
        StartDateTime = WallTime(start->time_since_epoch());
    }
}

}  // namespace vialto::nimbra
