#include "mediation/consent/ump_controller.hpp"

#include <utility>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "framework/runtime/firebase_util.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/consent/analysis_params_builder.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/utils2.hpp"
#include "mediation/util/waits.hpp"
#include "platform/services.hpp"

namespace vialto::admux {
namespace {

using Status = platform::ConsentStatus;
using Outcome = std::optional<platform::FormError>;

constexpr Seconds kNetworkPollInterval = 1s;
constexpr char kAllPurposes[] = "11111111111";

struct UmpState {
    /// Set for as long as a gathering runs.
    UmpController::Callback onComplete;
    std::function<Task<>()> consentModeUpdater;
    bool firstOpen = false;
    bool firstUpdate = true;
    int updateInfoRetryCount = 0;
    int showFormRetryCount = 0;
    bool showing = false;
    bool consentObtained = false;
    bool isConsentModeUpdating = false;
};

UmpState& State() {
    static Immortal<UmpState> state;
    return *state;
}

platform::IAdConsent& Sdk() {
    return platform::Get<platform::IAdConsent>();
}

bool IsSettled(Status status) {
    return status == Status::Obtained || status == Status::NotRequired;
}

int64_t SecondsSinceStart() {
    return static_cast<int64_t>(Clock::RealTime().count());
}

AnalysisParamsBuilder WithStatus() {
    return AnalysisParamsBuilder().ConsentStatus(Sdk().Status());
}

void Send(const char* eventName, const AnalysisParamsBuilder& parameters) {
    AnalysisModule::SendEvent(eventName, parameters.BuildParams());
}

void SendFormEvent(const char* eventName) {
    Send(eventName, WithStatus().RetryCount(State().showFormRetryCount).TimeConsuming(SecondsSinceStart()));
}

Task<> UpdateConsentMode() {
    UmpState& state = State();
    if (!state.consentModeUpdater) co_return;
    if (co_await nimbra::FirebaseUtil::Instance().Initialize() != nimbra::InitResult::Success) co_return;
    while (state.isConsentModeUpdating) co_await NextFrame();

    state.isConsentModeUpdating = true;
    try {
        co_await state.consentModeUpdater();
    } catch (...) {
        L::W(MessageOf(std::current_exception()));
    }
    state.isConsentModeUpdating = false;
}

void GatherConsentInner();

Task<> Complete(Outcome formError, bool netAvailableWhenUpdate) {
    const bool allowed = UmpController::CanRequestAds();
    if (!allowed && !(netAvailableWhenUpdate && NetworkUtils::NetAvailable())) {
        L::I("Wait until net available");
        co_await WaitUntilWithInterval(NetworkUtils::NetAvailable, kNetworkPollInterval);
        co_return GatherConsentInner();
    }

    if (allowed && !std::exchange(State().consentObtained, true)) {
        Send("UMP_SDK_init", WithStatus().TimeConsuming(SecondsSinceStart()));
    }
    UpdateConsentMode();
    if (Mediation::GetTarget() == Target::IOS) UmpController::UpdateIOSAttApprovalStatus();
    if (const auto onComplete = std::exchange(State().onComplete, nullptr)) onComplete(formError);
}

void ShowConsentForm(bool netAvailableWhenUpdate) {
    if (std::exchange(State().showing, true)) return;
    SendFormEvent("UMP_show_dialog");
    Sdk().LoadAndShowConsentFormIfRequired([before = Sdk().Status(), netAvailableWhenUpdate](const Outcome& error) {
        State().showing = false;
        if (before == Status::Required && Sdk().Status() == Status::Obtained) SendFormEvent("UMP_dialog_result");
        ++State().showFormRetryCount;
        Complete(error, netAvailableWhenUpdate);
    });
}

void OnUpdateAnswer(const Outcome& error, bool netAvailableWhenUpdate) {
    L::I("ConsentInformation.Update Callback => " +
         (error ? fmt::format("{{ ErrorCode : {}, Message : {} }}", error->errorCode, error->message) : ""));
    AnalysisParamsBuilder report = WithStatus();
    report.Update(!error).TimeConsuming(SecondsSinceStart()).RetryCount(State().updateInfoRetryCount++);
    if (error) report.Error(error->message);
    Send("UMP_status_update", report);

    if (UmpController::CanRequestAds()) {
        Complete(std::nullopt, netAvailableWhenUpdate);
    } else {
        ShowConsentForm(netAvailableWhenUpdate);
    }
}

void GatherConsentInner() {
    const bool netAvailable = NetworkUtils::NetAvailable();
    Sdk().UpdateConsentInformation([netAvailable](const Outcome& error) { OnUpdateAnswer(error, netAvailable); });
    if (std::exchange(State().firstUpdate, false)) {
        const int lastConsent = State().firstOpen ? -1 : static_cast<int>(Sdk().Status());
        Send("UMP_status_app_open", AnalysisParamsBuilder().LastConsent(lastConsent));
    }
    // What an earlier launch settled holds until the answer says otherwise, so ads needn't wait for it.
    if (UmpController::CanRequestAds()) Complete(std::nullopt, netAvailable);
}

}  // namespace

bool UmpController::CanRequestAds() {
    return Sdk().CanRequestAds() && IsSettled(Sdk().Status());
}

Status UmpController::ConsentStatus() {
    return Sdk().Status();
}

bool UmpController::PrivacyOptionsRequired() {
    return Sdk().PrivacyOptionsStatus() == platform::PrivacyOptionsRequirement::Required;
}

void UmpController::GatherConsent(bool firstOpen, Callback onComplete) {
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    L::I("Gathering consent.");
    State().firstOpen = firstOpen;
    if (State().onComplete) return;
    State().onComplete = std::move(onComplete);
    GatherConsentInner();
}

void UmpController::ShowPrivacyOptionsForm(Callback onComplete) {
    L::I("Showing privacy options form.");
    Sdk().ShowPrivacyOptionsForm([onComplete = std::move(onComplete)](const Outcome& error) {
        UpdateConsentMode();
        if (onComplete) onComplete(error);
    });
}

void UmpController::ResetConsentInformation() {
    Sdk().Reset();
}

void UmpController::SetConsentModeUpdater(std::function<Task<>()> updater) {
    State().consentModeUpdater = std::move(updater);
}

void UmpController::UpdateIOSAttApprovalStatus() {
    const std::string purposes = AdPrefs::GetTcfPurposeStatus();
    const Status status = Sdk().Status();
    const bool allowed = status == Status::NotRequired || (status == Status::Obtained && purposes == kAllPurposes);
    if (allowed) PluginManagerHelper::SetIOSAttAllowedStatus(true);

    if (!IsSettled(status) || AdPrefs::AttStatusReported()) return;
    AdPrefs::SetAttStatusReported(true);
    Send("UMP_status_ATT_status", WithStatus().AttStatus(allowed).TcfPurposeStatus(purposes));
}

}  // namespace vialto::admux
