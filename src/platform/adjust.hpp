#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vialto::platform {

/// Where Adjust thinks the player came from. It leaves out what it doesn't know.
struct AdjustAttribution {
    std::optional<std::string> network;
    std::optional<std::string> campaign;
    std::optional<std::string> adgroup;
    std::optional<std::string> creative;
    std::optional<std::string> trackerName;
    std::optional<std::string> trackerToken;
};

struct AdjustConfig {
    std::string appToken;  ///< A secret.
    bool production = false;
    int logLevel = 1;  ///< From 1, verbose, to 7, silent.
    bool allowSuppressLogLevel = false;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeepLink = false;
    std::optional<std::string> externalDeviceId;
    std::function<void(const AdjustAttribution&)> onAttributionChanged;
};

struct Revenue {
    double amount = 0;
    std::string currency;
};

struct AdjustAdRevenue {
    std::string source;
    Revenue revenue;
    std::string network;
    std::string unit;
    std::string placement;
};

/// The Adjust SDK. Main thread only, the handler included.
class IAdjust {
public:
    virtual ~IAdjust() = default;

    virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
    virtual void Start(AdjustConfig config) = 0;
    virtual void TrackEvent(const std::string& eventToken, const std::optional<Revenue>& revenue) = 0;
    virtual void TrackAdRevenue(const AdjustAdRevenue& adRevenue) = 0;
    /// The push token, by which it notices an uninstall.
    virtual void SetDeviceToken(const std::string& token) = 0;
};

}  // namespace vialto::platform
