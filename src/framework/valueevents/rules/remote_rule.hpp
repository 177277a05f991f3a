// What core-event rules and value rules have in common. Field names are the remote and stored keys.
#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.hpp"
#include "base/record.hpp"
#include "framework/valueevents/rules/event_group.hpp"

namespace vialto::nimbra {

/// Both ends belong to the window, and a negative `end` is none.
inline bool InWindow(double hours, double begin, double end) {
    return begin <= hours && (end < 0 || hours <= end);
}

struct RemoteRule {
    /// Ties the rule to its progress and to its predicted weights.
    const std::string& EventKey() const { return event_key.empty() ? event_name : event_key; }
    /// Whether its group names that event.
    bool Contains(std::string_view eventName) const;
    /// Such a rule is never used.
    bool CountsItself() const { return Contains(event_name); }

    std::string event_key;
    /// The event that it sends.
    std::string event_name;
    /// Events for each firing; see `DrawShots`.
    float multi_shots_rate = 1;
    /// The event's token with the attribution service.
    std::string adjust_key;
    /// It fires only once for an install.
    bool single_event = false;
    EventGroup event_group;
};
BOOST_DESCRIBE_STRUCT(RemoteRule, (), (event_key, event_name, multi_shots_rate, adjust_key, single_event, event_group))

/// The rules of the last successful fetch, in their remote order.
template <class Rule>
struct RuleList {
    /// Leaves out the rules that count themselves.
    void Add(const std::vector<Rule>& rules) {
        std::ranges::copy_if(rules, std::back_inserter(DataList),
                             [](const Rule& rule) { return !rule.CountsItself(); });
    }

    std::vector<Rule> DataList;

    BOOST_DESCRIBE_CLASS(RuleList, (), (DataList), (), ())
};

/// Throws `JsonError` unless `text` is a list of such rules.
template <class Rule>
std::vector<Rule> ParseRules(std::string_view text) {
    const Json json = ParseJson(text);
    if (!json.is_array()) throw JsonError("The rules are not a list.");
    return FromJson<std::vector<Rule>>(json);
}

/// Every event that some rule's group names.
template <class Rule>
std::set<std::string> GroupEventNames(const std::vector<Rule>& rules) {
    std::set<std::string> names;
    for (const Rule& rule : rules) {
        for (const EventCondition& entry : rule.event_group) names.insert(entry.event_name);
    }
    return names;
}

/// The player's progress under one rule key. It outlives its rule, which may come back.
template <class Rule>
struct RuleProgress {
    const std::string& EventKey() const { return eventKey.empty() ? EventName : eventKey; }
    /// Its rule fires only once, and has.
    bool IsSpent() const { return Condition && Condition->single_event && IsAced; }

    std::string eventKey;
    /// The rule's event name when the key was first seen.
    std::string EventName;
    /// It has fired.
    bool IsAced = false;
    /// Not stored: the rule that has the key in this launch.
    std::optional<Rule> Condition;

    BOOST_DESCRIBE_CLASS(RuleProgress, (), (eventKey, EventName, IsAced), (), ())
};

/// Gives each rule to the first stored entry with its key, or else to a new one.
template <class Progress, class Rule>
void BindRules(std::vector<Progress>& entries, const std::vector<Rule>& rules) {
    const auto stored = std::ssize(entries);
    for (const Rule& rule : rules) {
        const auto storedEnd = entries.begin() + stored;
        const auto known = std::ranges::find(entries.begin(), storedEnd, rule.EventKey(), &Progress::EventKey);
        if (known != storedEnd) {
            known->Condition = rule;
            continue;
        }
        Progress& added = entries.emplace_back();
        added.eventKey = rule.EventKey();
        added.EventName = rule.event_name;
        added.Condition = rule;
    }
}

/// A record from whose creation the rules count their hours.
struct TimedRecord {
    /// Hours since the start.
    double EventTime() const;

    void BeforeSave();
    /// A start that can't be read is now.
    void AfterLoad();

    WallTime StartDateTime = Clock::Now();
    std::string StartDateTimeString;
};
BOOST_DESCRIBE_STRUCT(TimedRecord, (), (StartDateTimeString))

}  // namespace vialto::nimbra
