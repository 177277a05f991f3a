#include "framework/valueevents/rules/rule_events.hpp"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "base/random.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/logging/logger.hpp"

namespace vialto::nimbra {

int DrawShots(float rate, const ILogger& logger) {
    if (rate > kMostShots) {
        logger.Warn(fmt::format("A multi-shot rate of {} counts as {}.", rate, kMostShots));
        return kMostShots;
    }
    if (!(rate > 0)) return 0;
    const int certain = static_cast<int>(rate);
    return rate - static_cast<float>(certain) > Random::Value() ? certain + 1 : certain;
}

bool SendRuleEvent(IAnalysis& analysis, const std::string& eventName, EventParameters parameters,
                   const ILogger& logger) {
    try {
        analysis.SendEvent(eventName, std::move(parameters));
        return true;
    } catch (const std::invalid_argument& error) {
        logger.Error(error.what());
        return false;
    }
}

PendingEvents::PendingEvents(IAnalysis& analysis)
    : _listening(
          analysis.OnSendEvent().Subscribe([this](const EventInfo& event) { RecordEventToQueue(event.eventName); })) {}

std::deque<std::string> PendingEvents::Take() {
    _listening.Reset();
    return std::exchange(_names, {});
}

void PendingEvents::RecordEventToQueue(const std::string& eventName) {
    if (_names.size() == kCapacity) _names.pop_front();
    _names.push_back(eventName);
}

}  // namespace vialto::nimbra
