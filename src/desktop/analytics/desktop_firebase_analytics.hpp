/*
 * Declares an analytics service whose calls end in the journal; the instance id is the one answer
 * that comes later, through a task, and its callers must be ready for an exception.
 */
#pragma once

#include "desktop/stand_in.hpp"
#include "platform/firebase_analytics.hpp"

namespace vialto::desktop {

/// Journals events and properties, and sends them nowhere.
class DesktopFirebaseAnalytics final : public platform::IFirebaseAnalytics, public StandIn {
public:
    explicit DesktopFirebaseAnalytics(Phone& phone) : StandIn(phone, "firebase") {}

    void LogEvent(const std::string& name, const platform::AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& key, const std::optional<std::string>& value) override;
    void SetConsent(const platform::ConsentSettings& settings) override;
    Task<std::string> GetAppInstanceIdAsync() override;
};

}  // namespace vialto::desktop
