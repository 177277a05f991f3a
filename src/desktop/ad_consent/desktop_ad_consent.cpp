/*
 * Keeps one record of consent status and choices, loaded at construction and written back whenever
 * it changes. An update settles whether the player must be asked; a form, once answered, puts the
 * keys into the ad plug-in's store and turns the status to Obtained. The queries read that same
 * record, so ads stay barred while the status is Unknown or Required. Results reach the caller
 * through Answer, whose flag ErrorOf turns into an error or none.
 */
#include "desktop/ad_consent/desktop_ad_consent.hpp"

#include <utility>

#include "base/log.hpp"
#include "base/record.hpp"
#include "desktop/ad_consent/consent_form.hpp"
#include "platform/ad_plugin.hpp"
#include "platform/services.hpp"

namespace vialto::desktop {
namespace {

using platform::ConsentStatus;
using platform::FormError;

constexpr Seconds kUpdateTime = 200ms;
constexpr Seconds kFormLoadTime = 300ms;

constexpr char kTcString[] = "IABTCF_TCString";
constexpr char kPurposeConsents[] = "IABTCF_PurposeConsents";
constexpr char kGdprApplies[] = "IABTCF_gdprApplies";

enum ErrorCode { kInternalError = 1, kNetworkError = 2, kInvalidOperation = 3 };

platform::IAdPluginStore& Store() {
    return platform::Get<platform::IAdPluginStore>();
}

}  // namespace

DesktopAdConsent::DesktopAdConsent(Phone& phone) : StandIn(phone, "consent"), _file(phone, "consent") {
    // FromJson throws before the assignment takes place, so damaged data leaves the default
    // record, with the status Unknown.
    try {
        _known = FromJson<Knowledge>(_file.Load());
    } catch (const JsonError& error) {
        Log::Error(std::string("The stored consent is damaged: ") + error.what());
    }
}

void DesktopAdConsent::UpdateConsentInformation(Callback done) {
    Record("update");
    Answer("update", kUpdateTime, [this, done = std::move(done)](bool works) {
        const std::optional<FormError> error = ErrorOf(works);
        // An error leaves the status alone, so consent obtained earlier still allows ads while the
        // phone is offline.
        if (!error) {
            const bool mustAsk = Setting<std::string>("region") == "eea";
            if (!mustAsk) SetStatus(ConsentStatus::NotRequired);
            // Obtained survives an update, so a player who has answered isn't asked again. Outside
            // "eea" it gives way to NotRequired, and a later update inside makes that Required.
            if (mustAsk && Status() != ConsentStatus::Obtained) SetStatus(ConsentStatus::Required);
        }
        done(error);
    });
}

platform::PrivacyOptionsRequirement DesktopAdConsent::PrivacyOptionsStatus() const {
    using enum platform::PrivacyOptionsRequirement;
    if (Status() == ConsentStatus::Unknown) return Unknown;
    // Obtained counts as Required here, so that players can reopen the form and change their
    // answer.
    return Status() == ConsentStatus::NotRequired ? NotRequired : Required;
}

bool DesktopAdConsent::CanRequestAds() const {
    return Status() == ConsentStatus::NotRequired || Status() == ConsentStatus::Obtained;
}

std::string DesktopAdConsent::TcString() const {
    return Store().GetString(kTcString, "");
}

void DesktopAdConsent::LoadAndShowConsentFormIfRequired(Callback dismissed) {
    if (Status() == ConsentStatus::Required) return ShowForm("form", ConsentForm::AskForConsent, std::move(dismissed));
    // Any other status, Unknown included, reports no error without a form, so the callback alone
    // doesn't tell that ads are allowed.
    Answer("form", {}, [dismissed = std::move(dismissed)](bool) { dismissed(std::nullopt); });
}

void DesktopAdConsent::ShowPrivacyOptionsForm(Callback dismissed) {
    if (PrivacyOptionsStatus() == platform::PrivacyOptionsRequirement::Required) {
        const auto open = [this]() -> ConsentForm& { return ConsentForm::OfferOptions(_known.choices); };
        return ShowForm("privacy_options", open, std::move(dismissed));
    }
    Answer("privacy_options", {}, [dismissed = std::move(dismissed)](bool) {
        dismissed(FormError{kInvalidOperation, "There are no privacy options here"});
    });
}

void DesktopAdConsent::Reset() {
    Record("reset");
    _known = {};
    _file.Store(ToJson(_known));
    // TcString reads the plug-in's store and not the record, so without this the old string would
    // outlive the reset.
    for (const char* key : {kTcString, kPurposeConsents, kGdprApplies}) Store().Remove(key);
}

std::optional<FormError> DesktopAdConsent::ErrorOf(bool works) const {
    if (!works) return FormError{kInternalError, "The consent service has failed"};
    // Asked when the answer is due, so the network may drop or return during the delay and change
    // the result.
    if (!ThePhone().IsOnline()) return FormError{kNetworkError, "The network is unreachable"};
    return std::nullopt;
}

void DesktopAdConsent::ShowForm(const std::string& call, std::function<ConsentForm&()> open, Callback dismissed) {
    Record(call);
    Answer(call, kFormLoadTime, [this, open = std::move(open), dismissed = std::move(dismissed)](bool works) {
        if (const auto error = ErrorOf(works)) return dismissed(error);
        // Checked after loading because two calls may load at once: of two made 100 ms apart, the
        // later finds _form set and gets the error.
        if (_form) return dismissed(FormError{kInvalidOperation, "A form is already showing"});
        _form = open();
        _form->Dismissed.Subscribe(*this, [this, dismissed](std::optional<ConsentChoices> answer) {
            // A form closed without an answer is journalled with null choices and leaves the
            // status as it was; the caller still sees no error.
            Record("dismissed", {{"choices", answer ? ToJson(*answer) : Json()}});
            if (answer) StoreChoices(*answer);
            dismissed(std::nullopt);
        });
    });
}

void DesktopAdConsent::StoreChoices(ConsentChoices choices) {
    // Must come before SetStatus, which writes the whole record to the file.
    _known.choices = choices;
    Store().PutString(kTcString, choices.ToTcString(Clock::Now()));
    Store().PutString(kPurposeConsents, choices.PurposeConsents());
    SetStatus(ConsentStatus::Obtained);
}

void DesktopAdConsent::SetStatus(ConsentStatus status) {
    _known.status = status;
    _file.Store(ToJson(_known));
    Store().PutInt(kGdprApplies, status == ConsentStatus::NotRequired ? 0 : 1);
}

}  // namespace vialto::desktop
