#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/analysis/event_parameter.hpp"
#include "mediation/analytics/analysis_module.hpp"
#include "platform/ad_consent.hpp"

namespace vialto::admux {

/// The parameters of a consent event, in the order in which they are first set.
class AnalysisParamsBuilder {
public:
    using Self = AnalysisParamsBuilder&;

    Self ConsentStatus(platform::ConsentStatus status) {
        return AddParam({"consent_status", static_cast<int>(status)});
    }
    Self Update(bool updated) { return AddParam({"update", FlagText(updated)}); }
    Self TimeConsuming(int64_t seconds) { return AddParam({"time_consuming", seconds}); }
    Self RetryCount(int count) { return AddParam({"retry_count", count}); }
    Self Error(const std::string& message) { return AddParam({"error", message}); }
    Self LastConsent(int status) { return AddParam({"last_consent", status}); }
    Self AttStatus(bool allowed) { return AddParam({"att_status", FlagText(allowed)}); }
    Self TcfPurposeStatus(const std::string& purposes) { return AddParam({"purpose_status", purposes}); }

    Self AddParam(nimbra::EventParameter parameter) {
        for (nimbra::EventParameter& earlier : _parameters) {
            if (earlier.key != parameter.key) continue;
            earlier = std::move(parameter);
            return *this;
        }
        _parameters.push_back(std::move(parameter));
        return *this;
    }

    const nimbra::EventParameters& BuildParams() const { return _parameters; }

private:
    nimbra::EventParameters _parameters;
};

}  // namespace vialto::admux
