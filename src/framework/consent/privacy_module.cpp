/*
 * Keeps the player's answer in a JSON archive and drives the web panel that asks for it. The
 * panel's events come in through _web, where the module's own listeners record the answer with
 * SetPrivacyIsRefused and drop the panel on close. PrivacyVersion joins the built-in version with
 * the one that the check service stored in the same archive.
 */
#include "framework/consent/privacy_module.hpp"

#include <algorithm>
#include <stdexcept>

#include "framework/analysis/analysis.hpp"
#include "framework/analysis/analysis_setting.hpp"
#include "framework/archive/archives.hpp"
#include "framework/consent/privacy_check_service.hpp"
#include "framework/runtime/n.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

PrivacyProcessInfo& State() {
    return *PrivacyModule::PrivacyStorage().MemoryValue();
}

/// Earlier versions kept the answer in the phone's preferences.
PrivacyProcessInfo MigratedState() {
    const auto& preferences = platform::Get<platform::IPreferences>();
    // With no answer in the preferences, the fallback 1 makes the player count as not having
    // refused.
    return {.proceedPrivacyVersion = preferences.GetFloat("privacyAgreedVersion"),
            .privacyIsAgreed = preferences.GetInt("privacyIsAgreed", 1) == 1};
}

}  // namespace

// The check service reads Setting() in its own constructor, so _setting must stay declared, and
// thus initialized, before _checkService.
PrivacyModule::PrivacyModule()
    : _setting(AnalysisSetting::LoadSettings().PrivacySetting),
      _logger(LogUtils::Provide("PrivacyModule", AnalysisSetting::LoadSettings().LogLevel)),
      _checkService(std::make_unique<PrivacyCheckService>(*this, PrivacyStorage())) {
    // Subscribed first, so that the answer is on record by the time others hear of it.
    _web.OnRefuseEvent.Subscribe(*this, [this] { SetPrivacyIsRefused(true); });
    _web.OnAgreeEvent.Subscribe(*this, [this] { SetPrivacyIsRefused(false); });
    _web.OnCloseEvent.Subscribe(*this, [this] { ReleasePrivacyWeb(); });
}

// Defined here because destroying the unique_ptr needs the complete PrivacyCheckService, which the
// header only forward-declares.
PrivacyModule::~PrivacyModule() = default;

IJsonArchive<PrivacyProcessInfo>& PrivacyModule::PrivacyStorage() {
    const auto storage = Archives::GetJsonArchive<PrivacyProcessInfo>("lib_privacy_manifest");
    // An empty archive is filled before it is handed out, which is why State can dereference the
    // value unchecked.
    if (!storage->MemoryValue()) {
        storage->SetValue(MigratedState());
        storage->Save();
    }
    return *storage;
}

bool PrivacyModule::IsPrivacyRefused() {
    return !State().privacyIsAgreed;
}

Task<> PrivacyModule::InitAsync() {
    _checkService->Init();
    SetStatus(Status::Initialized);
    co_return;
}

void PrivacyModule::SetPrivacyIsRefused(bool refused) {
    State().ProceedPrivacy(!refused, PrivacyVersion());
    PrivacyStorage().Save();
    if (auto* analysis = N::Resolve<IAnalysis>()) analysis->SendEvent(refused ? "privacy_decline" : "privacy_agree");
}

float PrivacyModule::PrivacyAgreedVersion() const {
    return State().proceedPrivacyVersion;
}

float PrivacyModule::PrivacyVersion() const {
    // Built in 1 and fetched 2.1 give 2.1, so an agreement to 1 no longer suffices. Until a check
    // has succeeded the fetched version is 0 and a positive built-in one applies.
    return std::max(_setting.PrivacyVersion, State().latestPrivacyVersion);
}

IPrivacyWeb& PrivacyModule::LoadPrivacyWeb() {
    // The driver refers to _web, which is declared before _platformWeb and so is destroyed after
    // it.
    if (!_platformWeb) _platformWeb = WebUtility::CreateWebInstance(_web);
    return _web;
}

IPrivacyWeb& PrivacyModule::OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) {
    LoadPrivacyWeb();
    const bool isPolicy = privacyAgreementType == PrivacyAgreementType::PrivacyPolicy;
    if (!isPolicy && privacyAgreementType != PrivacyAgreementType::TermsOfService) {
        throw std::out_of_range("privacyAgreementType");
    }
    // The terms of service are shown read-only, whatever PrivacyType says.
    const bool asks = isPolicy && _setting.PrivacyType == PrivacyType::AgreeOrRefused;
    _platformWeb->Init(asks ? platform::WebPanelStyle::AgreeOrRefuse : platform::WebPanelStyle::ReadOnly,
                       WebUtility::GetSafeTopMargin(), 0);
    _platformWeb->LoadUrl(isPolicy ? _setting.PrivacyPolicyUrl : _setting.TermsOfServiceUrl);
    return _web;
}

}  // namespace vialto::nimbra
