#pragma once

#include <string>

namespace vialto::platform {

/// Called on any thread.
class IReferrerCallback {
public:
    virtual ~IReferrerCallback() = default;

    virtual void onSuccess(const std::string& referrer) = 0;
    virtual void onError(const std::string& errorMessage) = 0;
};

/// What the phone knows of how the app came to be installed. Call it on the main thread.
class IInstallReferrer {
public:
    virtual ~IInstallReferrer() = default;

    /// Asks the store. `callback` must stay for the process.
    virtual void GetReferrer(IReferrerCallback& callback) = 0;
    /// Empty unless a deep link named a campaign.
    virtual std::string DeepLinkCampaign() = 0;

    /// How the query of a campaign lookup begins, with its "?".
    virtual std::string LookupQueryStart() const = 0;
    virtual std::string LookupUserAgent() const = 0;

    /// Has Meta's referrer fetched and reported, which all happens natively.
    virtual void ReportMetaReferrer(const std::string& facebookAppId) = 0;
};

}  // namespace vialto::platform
