#pragma once

#include "desktop/stand_in.hpp"
#include "platform/facebook_app_links.hpp"

namespace vialto::desktop {

/// Answers with the device file's deferred link; with none when offline or failing.
class DesktopFacebookAppLinks final : public platform::IFacebookAppLinks, public StandIn {
public:
    explicit DesktopFacebookAppLinks(Phone& phone) : StandIn(phone, "facebook") {}

    void FetchDeferredAppLink(std::function<void(const platform::DeferredAppLink&)> answer) override;
};

}  // namespace vialto::desktop
