#pragma once

#include <string>

#include "desktop/ad_consent/consent_choices.hpp"
#include "desktop/stand_in.hpp"
#include "desktop/state_file.hpp"
#include "platform/ad_consent.hpp"

namespace vialto::desktop {

class ConsentForm;

/// Asks for consent where the device file puts the player in the EEA. The answer goes into the ad plug-in's store
/// under the standard keys, where the ad networks look for it.
class DesktopAdConsent final : public platform::IAdConsent, private StandIn {
public:
    explicit DesktopAdConsent(Phone& phone);

    void UpdateConsentInformation(Callback done) override;

    platform::ConsentStatus Status() const override { return _known.status; }
    platform::PrivacyOptionsRequirement PrivacyOptionsStatus() const override;
    bool CanRequestAds() const override;
    std::string TcString() const override;

    void LoadAndShowConsentFormIfRequired(Callback dismissed) override;
    void ShowPrivacyOptionsForm(Callback dismissed) override;
    void Reset() override;

private:
    struct Knowledge {
        platform::ConsentStatus status = platform::ConsentStatus::Unknown;
        ConsentChoices choices;
        BOOST_DESCRIBE_CLASS(Knowledge, (), (status, choices), (), ())
    };

    std::optional<platform::FormError> ErrorOf(bool works) const;
    /// Loads a form, and has `open` put it up.
    void ShowForm(const std::string& call, std::function<ConsentForm&()> open, Callback dismissed);
    void StoreChoices(ConsentChoices choices);
    void SetStatus(platform::ConsentStatus status);

    StateFile _file;
    Knowledge _known;
    Handle<ConsentForm> _form;
};

}  // namespace vialto::desktop
