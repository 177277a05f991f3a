#pragma once

#include <functional>
#include <optional>
#include <string>

#include <boost/describe/enum.hpp>

#include "base/json.hpp"

namespace vialto::platform {

/// The numbers are the SDK's.
enum class AppsFlyerMediation { IronSource = 2, ApplovinMax = 3, Tradplus = 8 };
BOOST_DESCRIBE_ENUM(AppsFlyerMediation, IronSource, ApplovinMax, Tradplus)

using AppsFlyerValues = OrderedMap<std::string, std::string>;

struct AppsFlyerAdRevenue {
    std::string monetizationNetwork;
    AppsFlyerMediation mediation = AppsFlyerMediation::ApplovinMax;
    std::string currency;
    double revenue = 0;
    AppsFlyerValues values;
};

/// Takes the SDK's messages. Data is the text of a JSON object.
class IAppsFlyerReceiver {
public:
    virtual ~IAppsFlyerReceiver() = default;

    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The AppsFlyer SDK. Main thread only, its messages included.
class IAppsFlyer {
public:
    using ResponseHandler = std::function<void(int statusCode, const std::string& errorDescription)>;

    virtual ~IAppsFlyer() = default;

    /// They hear how the server took the start, and each event.
    virtual void ListenToResponses(ResponseHandler onRequest, ResponseHandler onInApp) = 0;
    /// `devKey` is a secret, and only iOS has an `appId`. `receiver` must stay for the process.
    virtual void Init(const std::string& devKey, const std::optional<std::string>& appId,
                      IAppsFlyerReceiver& receiver) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SetAdditionalData(const AppsFlyerValues& data) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const AppsFlyerValues& values) = 0;
    virtual void LogAdRevenue(const AppsFlyerAdRevenue& adRevenue) = 0;
};

}  // namespace vialto::platform
