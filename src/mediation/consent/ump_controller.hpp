#pragma once

#include <functional>

#include "base/task.hpp"
#include "platform/ad_consent.hpp"

namespace vialto::admux {

/// Asks the player for the consent that ads need, through the consent SDK, and reports each step. Main thread only.
class UmpController {
public:
    using Callback = platform::IAdConsent::Callback;

    static bool CanRequestAds();
    static platform::ConsentStatus ConsentStatus();
    /// Whether the game must offer `ShowPrivacyOptionsForm`.
    static bool PrivacyOptionsRequired();

    /// Updates the consent information and shows the form if that is required. `onComplete` runs as soon as ads are
    /// allowed, or else once a round has been made with the network up, so it has to look at `CanRequestAds`. A call
    /// during a gathering is ignored, and its callback never runs.
    static void GatherConsent(bool firstOpen, Callback onComplete);

    /// Lets the player change their choices. `onComplete` may be empty.
    static void ShowPrivacyOptionsForm(Callback onComplete);
    static void ResetConsentInformation();

    /// What carries the player's choices over to the analytics. It is run after each gathering and each
    /// privacy-options form, once Firebase is usable, and never twice at a time.
    static void SetConsentModeUpdater(std::function<Task<>()> updater);

    /// The step of a gathering on iOS: tells the plug-in if the player may be tracked, and reports that once.
    static void UpdateIOSAttApprovalStatus();
};

}  // namespace vialto::admux
