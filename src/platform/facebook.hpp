#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_parameters.hpp"

namespace vialto::platform {

/// The Facebook SDK. Call it on the main thread; its callbacks may come on any.
class IFacebook {
public:
    virtual ~IFacebook() = default;

    /// The configured app ids. The first is the one in use.
    virtual std::vector<std::string> AppIds() const = 0;
    /// A secret.
    virtual std::string ClientToken() const = 0;

    /// `onComplete` tells only that the attempt is over, and may never come. `onHideGame` is called with false when the
    /// SDK's own screens hide the game, and with true when it is shown again.
    virtual void Init(std::function<void()> onComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AnalyticsParameters& parameters) = 0;
};

}  // namespace vialto::platform
