#pragma once

#include "desktop/stand_in.hpp"
#include "platform/facebook.hpp"

namespace vialto::desktop {

/// Starts after a moment and journals app events. It has no screens, so it never hides the game.
class DesktopFacebook final : public platform::IFacebook, public StandIn {
public:
    explicit DesktopFacebook(Phone& phone) : StandIn(phone, "facebook") {}

    std::vector<std::string> AppIds() const override { return {Setting<std::string>("app_id")}; }
    std::string ClientToken() const override { return Setting<std::string>("client_token"); }

    void Init(std::function<void()> onComplete, std::function<void(bool isGameShown)> onHideGame) override;
    bool IsInitialized() const override { return _initialized; }

    void ActivateApp() override { Record("activate"); }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const platform::AnalyticsParameters& parameters) override;

private:
    bool _initialized = false;
};

}  // namespace vialto::desktop
