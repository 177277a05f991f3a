/*
 * Remembers two response handlers and a receiver, and calls them back some time after Start or
 * SendEvent. They are optional: a call made without them is still journaled, but gets no reply.
 */
#pragma once

#include "desktop/stand_in.hpp"
#include "platform/apps_flyer.hpp"

namespace vialto::desktop {

/// Journals what it is told, and delivers the device file's conversion data after each start.
class DesktopAppsFlyer final : public platform::IAppsFlyer, public StandIn {
public:
    explicit DesktopAppsFlyer(Phone& phone) : StandIn(phone, "appsflyer") {}

    void ListenToResponses(ResponseHandler onRequest, ResponseHandler onInApp) override;
    void Init(const std::string& devKey, const std::optional<std::string>& appId,
              platform::IAppsFlyerReceiver& receiver) override;
    void SetIsDebug(bool debug) override { Record("debug", {{"value", debug}}); }
    void SetCustomerUserId(const std::string& id) override { Record("customer_user_id", {{"value", id}}); }
    void SetAdditionalData(const platform::AppsFlyerValues& data) override;
    void Start() override;
    void SendEvent(const std::string& name, const platform::AppsFlyerValues& values) override;
    void LogAdRevenue(const platform::AppsFlyerAdRevenue& adRevenue) override;

private:
    // Answers 200 when the call works online, else 0 with an error text. An empty handler gets
    // nothing.
    void Respond(std::string_view call, const ResponseHandler& handler) const;
    void DeliverConversionData(bool works) const;

    ResponseHandler _onRequest;
    ResponseHandler _onInApp;
    // Not owned. It has to outlive the answers still pending after a start.
    platform::IAppsFlyerReceiver* _receiver = nullptr;
};

}  // namespace vialto::desktop
