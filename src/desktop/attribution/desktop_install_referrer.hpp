#pragma once

#include "desktop/stand_in.hpp"
#include "platform/install_referrer.hpp"

namespace vialto::desktop {

/// Gives the device file's referrer, from another thread as the store does.
class DesktopInstallReferrer final : public platform::IInstallReferrer, public StandIn {
public:
    explicit DesktopInstallReferrer(Phone& phone) : StandIn(phone, "install_referrer") {}

    void GetReferrer(platform::IReferrerCallback& callback) override;
    std::string DeepLinkCampaign() override;
    std::string LookupQueryStart() const override;
    std::string LookupUserAgent() const override;
    void ReportMetaReferrer(const std::string& facebookAppId) override { Record("meta", {{"app_id", facebookAppId}}); }
};

}  // namespace vialto::desktop
