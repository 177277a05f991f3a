#pragma once

#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "base/json.hpp"
#include "desktop/stand_in.hpp"
#include "platform/push_messaging.hpp"

namespace vialto::desktop {

/// A message of the device file. One without a title carries only data.
struct PlannedMessage {
    std::string id;
    Seconds after{};
    OrderedMap<std::string, std::string> data;
    std::optional<std::string> title;
    std::string body;
    std::string badge;
};
BOOST_DESCRIBE_STRUCT(PlannedMessage, (), (id, after, data, title, body, badge))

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
