#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/json.hpp"

namespace vialto::platform {

struct PushMessage {
    /// What the player sees of it.
    struct Visible {
        std::string title;
        std::string body;
        std::string badge;
    };

    std::string id;
    OrderedMap<std::string, std::string> data;
    std::optional<Visible> notification;
};

struct PushHandlers {
    std::function<void(const std::string& token)> onToken;
    std::function<void(const PushMessage& message)> onMessage;
};

/// Firebase Cloud Messaging. Main thread only, the handlers included.
class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;

    /// Registers the device and listens for the rest of the process.
    virtual void Listen(PushHandlers handlers) = 0;

    /// Asks for the registration token. `onToken` isn't called if there is none.
    virtual void GetToken(std::function<void(const std::string& token)> onToken) = 0;
};

}  // namespace vialto::platform
