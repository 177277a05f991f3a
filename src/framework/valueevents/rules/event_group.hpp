#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "framework/analysis/event_parameter.hpp"
#include "framework/valueevents/rules/serializable_dictionary.hpp"

namespace vialto::nimbra {

/// An analytics event, and how many of it a rule needs or has counted.
struct EventCondition {
    std::string ToString() const;

    std::string event_name;
    int send_threshold = 0;
};
BOOST_DESCRIBE_STRUCT(EventCondition, (), (event_name, send_threshold))

using EventGroup = std::vector<EventCondition>;

std::string JoinGroup(const EventGroup& group, std::string_view separator);
/// One whole-number parameter for each entry.
EventParameters ToEventParameters(const EventGroup& group);

/// How often each event has been sent.
struct EventTally : SerializableDictionary<std::string, int> {
    int CountOf(const std::string& eventName) const;
    void AddOne(const std::string& eventName);

    bool CheckEvent(const EventCondition& entry) const { return CountOf(entry.event_name) >= entry.send_threshold; }
    /// An empty group is always reached.
    bool Reaches(const EventGroup& group) const;
    /// `group` with the counts in place of its thresholds.
    EventGroup CountsOf(EventGroup group) const;

    BOOST_DESCRIBE_CLASS(EventTally, (SerializableDictionary), (), (), ())
};

}  // namespace vialto::nimbra
