/*
 * Brings each event into the form that Facebook's SDK takes and passes it on. `OnSendEvent` reads
 * the sum from the caller's parameters, renames the currency in a copy, and logs and sends that
 * copy. Keys are checked before and after the renaming, and a repeated one ends the sending by an
 * exception inside the guard.
 */
#include "framework/analysis/facebook_service.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "base/log.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/analysis/facebook_utils.hpp"
#include "platform/facebook.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

/// The SDK has its own name for the currency, and takes each key once.
EventInfo InSdkForm(EventInfo event) {
    const EventParameter* currency = event.Find("currency");
    if (currency && std::holds_alternative<std::string>(currency->value)) {
        // Copies the value before the erase, because `currency` points into the vector that is
        // about to shift. A currency that isn't text keeps its old key.
        const EventParameter renamed("fb_currency", currency->value);
        event.parameters.erase(event.parameters.begin() + (currency - event.parameters.data()));
        event.parameters.push_back(renamed);
    }
    return event;
}

void CheckKeysAreUnique(const EventInfo& event) {
    for (const EventParameter& parameter : event.parameters) {
        // `Find` gives the first parameter with the key, so a later one with the same key has
        // another address and is caught.
        if (event.Find(parameter.key) == &parameter) continue;
        throw std::invalid_argument(fmt::format("The event {} has the key {} twice.", event.eventName, parameter.key));
    }
}

}  // namespace

FacebookService::FacebookService(AnalysisModule& module)
    : AnalysisServiceBase(module, PlatformLoggers::FacebookLogger()) {}

bool FacebookService::Enable() const {
    return FacebookSetting::Enable;
}

Task<> FacebookService::OnInitializing() {
    return AwaitSdk(FacebookUtils::Instance().Initialize());
}

void FacebookService::OnSendEvent(const EventInfo& event) {
    // A boundary of its own: what this SDK can't take must still reach the other back-ends.
    Guard([&] {
        CheckKeysAreUnique(event);
        const std::optional<float> valueToSum = ValueToSum(event);
        const EventInfo sent = InSdkForm(event);
        // Renaming can make a new duplicate: an event with both "currency" and "fb_currency"
        // passes the first check and fails here.
        CheckKeysAreUnique(sent);
        // Named with its class because the override here is empty and would log nothing.
        AnalysisServiceBase::LogEvent(sent);
        platform::Get<platform::IFacebook>().LogAppEvent(sent.eventName, valueToSum, ForSdk(sent.parameters));
    });
}

std::optional<float> FacebookService::ValueToSum(const EventInfo& event) const {
    std::optional<float> valueToSum;
    // The later key wins: "value" 1.5 with "valueToSum" 2.0 gives 2.0. Whole numbers are passed
    // over, so {"value", 3} gives no sum while {"value", 3.0} does.
    for (const char* key : {"value", "valueToSum"}) {
        const EventParameter* parameter = event.Find(key);
        if (!parameter || !std::holds_alternative<double>(parameter->value)) continue;
        valueToSum = static_cast<float>(std::get<double>(parameter->value));
        Log(fmt::format("The event[{}] contains a parameter named {}, valueToSum has been added", event.eventName, key),
            LogLevel::Info);
    }
    return valueToSum;
}

}  // namespace vialto::nimbra
