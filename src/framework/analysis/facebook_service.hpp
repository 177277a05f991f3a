#pragma once

#include <optional>

#include "framework/analysis/analysis_service_base.hpp"

namespace vialto::nimbra {

/// Passes events to Facebook as app events. It takes no user properties.
class FacebookService final : public AnalysisServiceBase {
public:
    explicit FacebookService(AnalysisModule& module);

    Platform GetPlatform() const override { return Platform::Facebook; }
    bool Enable() const override;

private:
    Task<> OnInitializing() override;
    void OnSendEvent(const EventInfo& event) override;
    void OnSetUserProperty(const PropertyInfo& /*property*/) override {}
    /// The event is logged later, in the form in which the SDK gets it.
    void LogEvent(const EventInfo& /*event*/) const override {}

    std::optional<float> ValueToSum(const EventInfo& event) const;
};

}  // namespace vialto::nimbra
