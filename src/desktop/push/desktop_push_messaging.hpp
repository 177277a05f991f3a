#pragma once

#include "desktop/stand_in.hpp"
#include "platform/push_messaging.hpp"

namespace vialto::desktop {

/// Brings the token and the messages of the device file, while the phone is online.
class DesktopPushMessaging final : public platform::IPushMessaging, public StandIn {
public:
    explicit DesktopPushMessaging(Phone& phone) : StandIn(phone, "push") {}

    void Listen(platform::PushHandlers handlers) override;
    void GetToken(std::function<void(const std::string& token)> onToken) override;

private:
    void DeliverToken(std::string_view call, std::function<void(const std::string&)> onToken);
    void Send(platform::PushMessage message, Seconds delay);

    platform::PushHandlers _handlers;
};

}  // namespace vialto::desktop
