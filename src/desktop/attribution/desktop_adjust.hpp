#pragma once

#include <boost/describe.hpp>

#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/adjust.hpp"

// As the device file gives it.
namespace vialto::platform {
BOOST_DESCRIBE_STRUCT(AdjustAttribution, (), (network, campaign, adgroup, creative, trackerName, trackerToken))
}

namespace vialto::desktop {

/// Journals what it is told. After the start it delivers the device file's attribution, unless an earlier launch has.
class DesktopAdjust final : public platform::IAdjust, public StandIn {
public:
    explicit DesktopAdjust(Phone& phone) : StandIn(phone, "adjust"), _delivered(phone, "adjust") {}

    void AddSessionCallbackParameter(const std::string& key, const std::string& value) override;
    void Start(platform::AdjustConfig config) override;
    void TrackEvent(const std::string& eventToken, const std::optional<platform::Revenue>& revenue) override;
    void TrackAdRevenue(const platform::AdjustAdRevenue& adRevenue) override;
    void SetDeviceToken(const std::string& token) override { Record("device_token", {{"token", token}}); }

private:
    StateFile _delivered;
};

}  // namespace vialto::desktop
