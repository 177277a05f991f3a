#pragma once

#include "base/event.hpp"
#include "framework/runtime/api.hpp"

namespace vialto::nimbra {

enum class PrivacyAgreementType { TermsOfService, PrivacyPolicy };

/// What the player does in the policy panel. It lives as long as the package. An answer has been recorded by the time
/// listeners hear of it, and is followed by a close.
class IPrivacyWeb {
public:
    Event<> OnCloseEvent;
    Event<> OnAgreeEvent;
    Event<> OnRefuseEvent;
};

/// The player's answer to the privacy policy, and the pages that show it. Main thread only.
class IPrivacy : public virtual IAPI {
public:
    virtual bool PrivacyIsRefused() const = 0;
    /// Records and reports the answer. Agreeing applies to the current version.
    virtual void SetPrivacyIsRefused(bool refused) = 0;

    /// The version last agreed to; 0 if none.
    virtual float PrivacyAgreedVersion() const = 0;
    /// The newest known: the one built in, or the one on the policy's version page.
    virtual float PrivacyVersion() const = 0;

    /// Whether the player has agreed to the current version.
    bool PrivacyIsProcessed() const { return PrivacyAgreedVersion() >= PrivacyVersion(); }

    /// Gets the panel ready without showing it.
    virtual IPrivacyWeb& LoadPrivacyWeb() = 0;
    /// Shows a page. A panel that is already open loads it and keeps its buttons.
    virtual IPrivacyWeb& OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) = 0;
    /// Removes the panel, if there is one, without telling the listeners.
    virtual void ReleasePrivacyWeb() = 0;
};

}  // namespace vialto::nimbra
