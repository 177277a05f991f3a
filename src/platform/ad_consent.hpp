#pragma once

#include <functional>
#include <optional>
#include <string>

#include <boost/describe/enum.hpp>

namespace vialto::platform {

/// Whether the player has to be asked before ads are requested, and has been. Events report the number.
BOOST_DEFINE_ENUM_CLASS(ConsentStatus, Unknown, NotRequired, Required, Obtained)

/// Whether the app has to offer a way to change the choices later.
BOOST_DEFINE_ENUM_CLASS(PrivacyOptionsRequirement, Unknown, NotRequired, Required)

/// Why the consent SDK could not update its information or show a form.
struct FormError {
    int errorCode = 0;
    std::string message;
};

/// The consent-management SDK for ads. What it knows is kept between launches. Main thread only.
class IAdConsent {
public:
    /// Called once, on the main thread, and never inside the call that it answers.
    using Callback = std::function<void(const std::optional<FormError>& error)>;

    virtual ~IAdConsent() = default;

    /// Finds out over the network whether this player has to be asked.
    virtual void UpdateConsentInformation(Callback done) = 0;

    /// `Obtained` means that the player has answered, whatever the answer was.
    virtual ConsentStatus Status() const = 0;
    virtual PrivacyOptionsRequirement PrivacyOptionsStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    /// The player's answer as a TCF version 2 consent string; empty if there is none.
    virtual std::string TcString() const = 0;

    virtual void LoadAndShowConsentFormIfRequired(Callback dismissed) = 0;
    virtual void ShowPrivacyOptionsForm(Callback dismissed) = 0;

    /// Forgets everything, as on a new install.
    virtual void Reset() = 0;
};

}  // namespace vialto::platform
