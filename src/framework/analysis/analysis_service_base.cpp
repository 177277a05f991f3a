#include "framework/analysis/analysis_service_base.hpp"

#include <utility>

#include <fmt/format.h>

#include "framework/analysis/analysis_module.hpp"
#include "framework/consent/privacy_module.hpp"

namespace vialto::nimbra {
namespace {

/// A back-end that never starts must not fill the memory.
constexpr size_t kMostWaiting = 2000;

template <class T>
void Enqueue(std::deque<T>& queue, const T& entry) {
    if (queue.size() == kMostWaiting) queue.pop_front();
    queue.push_back(entry);
}

template <class T>
T Dequeue(std::deque<T>& queue) {
    T entry = std::move(queue.front());
    queue.pop_front();
    return entry;
}

std::string WaitingReason(std::string_view what) {
    return fmt::format("The {} has been added to the waiting queue and will be sent after initialization", what);
}

}  // namespace

AnalysisServiceBase::AnalysisServiceBase(AnalysisModule& module, std::optional<Logger> logger)
    : PackageService(module), _logger(std::move(logger)) {}

void AnalysisServiceBase::ReceiveEvent(const EventInfo& event) {
    if (InitSucceed()) return SendEvent(event);
    if (LogsTraffic(LogLevel::Warn)) {
        Log(fmt::format("EVENT_NO_SEND : {} => {}", event.eventName, WaitingReason("event")), LogLevel::Warn);
    }
    Enqueue(_eventWaitQueue, event);
}

void AnalysisServiceBase::ReceiveUserProperty(const PropertyInfo& property) {
    if (InitSucceed()) {
        // The replay may still be to come, and must not put an older value back.
        std::erase_if(_propertyWaitQueue, [&](const PropertyInfo& older) { return older.key == property.key; });
        return SetUserProperty(property);
    }
    if (LogsTraffic(LogLevel::Warn)) {
        Log(fmt::format("USER_PROPERTY_NO_SET : {} => {}", property.key, WaitingReason("user property")),
            LogLevel::Warn);
    }
    Enqueue(_propertyWaitQueue, property);
}

void AnalysisServiceBase::SetStatus(Status status) {
    const bool wasReady = InitSucceed();
    PackageService::SetStatus(status);
    if (wasReady || !InitSucceed()) return;
    MainQueue::Post([self = Handle(*this)] {
        if (self) self->OnInitSucceed();
    });
}

void AnalysisServiceBase::OnInitSucceed() {
    while (!_propertyWaitQueue.empty()) SetUserProperty(Dequeue(_propertyWaitQueue));
    while (!_eventWaitQueue.empty()) SendEvent(Dequeue(_eventWaitQueue));
}

void AnalysisServiceBase::SendEvent(const EventInfo& event) {
    if (!event.isSensitivity || !PrivacyModule::IsPrivacyRefused()) {
        LogEvent(event);
        OnSendEvent(event);
    } else if (LogsTraffic(LogLevel::Warn)) {
        Log(fmt::format("EVENT_NO_SEND : {} => User disagrees with privacy", event.eventName), LogLevel::Warn);
    }
}

void AnalysisServiceBase::SetUserProperty(const PropertyInfo& property) {
    if (LogsTraffic(LogLevel::Info)) {
        Log(fmt::format("USER_PROPERTY_SET : {} => {}", property.key, property.value.value_or("")), LogLevel::Info);
    }
    OnSetUserProperty(property);
}

void AnalysisServiceBase::LogEvent(const EventInfo& event) const {
    if (LogsTraffic(LogLevel::Info)) Log("EVENT_SEND : " + event.ToString(), LogLevel::Info);
}

bool AnalysisServiceBase::LogsTraffic(LogLevel level) const {
    return _logger && LogUtils::CurrentEnvironmentLogEnable() && _logger->Passes(level);
}

void AnalysisServiceBase::Log(std::string_view message, LogLevel level) const {
    if (_logger) {
        _logger->Log(fmt::format("|[Analytics]:{}", message), level);
    } else {
        PackageService::Log(message, level);
    }
}

Task<> AnalysisServiceBase::AwaitSdk(Task<InitResult> start) {
    SetStatus(co_await start == InitResult::Success ? Status::Initialized : Status::InitializeFailed);
}

platform::AnalyticsParameters AnalysisServiceBase::ForSdk(const EventParameters& parameters) {
    platform::AnalyticsParameters converted;
    for (const EventParameter& parameter : parameters) converted.emplace_back(parameter.key, parameter.value);
    return converted;
}

}  // namespace vialto::nimbra
