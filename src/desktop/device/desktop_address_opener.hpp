#pragma once

#include <memory>

#include "base/subscription.hpp"
#include "base/task.hpp"
#include "desktop/stand_in.hpp"
#include "platform/address_opener.hpp"

namespace vialto::desktop {

/// Leaves the app for a moment, as a phone does for the browser, the store or the mail composer. With a person at the
/// window, addresses go to the desktop's own programs instead, and one that none of them takes (a placeholder, one that
/// is neither web nor mail, or one that the program started for it refuses) is reported as a phone reports an address
/// that no app opens. A failing "open" stands for a phone without such an app.
class DesktopAddressOpener final : public platform::IAddressOpener, public StandIn {
public:
    explicit DesktopAddressOpener(Phone& phone) : StandIn(phone, "addresses") {}

    void Open(const std::string& address, std::function<void()> noApp) override;

private:
    /// Ends the app's time away, unless that has ended already.
    Task<> Return(std::shared_ptr<Subscription> away);
};

}  // namespace vialto::desktop
