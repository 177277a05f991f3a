#pragma once

#include <optional>
#include <string>

#include "base/task.hpp"
#include "platform/analytics_consent.hpp"
#include "platform/analytics_parameters.hpp"

namespace vialto::platform {

/// Usable once `IFirebaseApp` has passed its check. Main thread only.
class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;

    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& key, const std::optional<std::string>& value) = 0;
    virtual void SetConsent(const ConsentSettings& settings) = 0;

    /// The id of this install. The task always ends, if need be with an exception.
    virtual Task<std::string> GetAppInstanceIdAsync() = 0;
};

}  // namespace vialto::platform
