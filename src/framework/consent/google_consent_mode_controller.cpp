/*
 * Turns the player's consent into the four settings of Google's consent mode and hands them to
 * Firebase Analytics. A switch in a settings file decides whether anything happens. Players who
 * aren't known to be in the EEA get everything granted; for the others the TC string is decoded,
 * and its vendor and purpose consents choose each setting.
 */
#include "framework/consent/google_consent_mode_controller.hpp"

#include <vector>

#include <fmt/format.h>

#include "base/files.hpp"
#include "base/format.hpp"
#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/task_tools.hpp"
#include "base/text.hpp"
#include "engine/assets/assets.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "platform/ad_consent.hpp"
#include "platform/firebase_analytics.hpp"
#include "platform/services.hpp"

namespace vialto::nimbra {
namespace {

using platform::ConsentSettings;
using enum platform::ConsentDecision;
using enum platform::ConsentType;

/// In the IAB's global vendor list.
constexpr int kGoogleVendorId = 755;

// The IAB's purposes.
constexpr int kStoreOnDevice = 1;
constexpr int kCreateAdProfile = 3;
constexpr int kUseAdProfile = 4;
constexpr int kMeasureAds = 7;

/// Under the assets folder.
Path ResourcePath() {
    return Assets::Folder() / "settings" / (std::string(GoogleConsentModeSettings::kFile) + ".json");
}

Task<bool> ReadSwitch() {
    const Path file = ResourcePath();
    try {
        // The file is read off the main thread, and the path is captured by copy for that.
        const std::optional<std::string> text = co_await RunInBackground([file] { return Files::ReadIfExists(file); });
        // A missing file means off, without an error in the log. A malformed one throws and is
        // logged below, with the same result.
        co_return text&& FromJsonText<GoogleConsentModeSettings>(*text).enableGoogleConsentMode;
    } catch (const std::exception& error) {
        vialto::Log::Error(
            fmt::format("{} can't be read, so the consent mode is off: {}", file.filename().string(), error.what()));
        co_return false;
    }
}

/// The one reading of the resource in a process.
const Task<bool>& SwitchRequest() {
    // Started by the first call and shared by later ones, so a file changed while the game runs
    // has no effect until the next start.
    static const Immortal<Task<bool>> request(ReadSwitch());
    return *request;
}

}  // namespace

Task<> GoogleConsentModeController::UpdateConsentMode() {
    MainThreadSyncContext::CheckMainThreadContext();
    const bool enabled = co_await SwitchRequest();
    Log("GoogleConsentMode Enable: " + ToText(enabled));
    if (!enabled) co_return;

    if (!MustBeEeaUser()) {
        Log("I'm Not EEA User or Unknown");
        // The TC string isn't read on this path.
        co_return DoUpdate(GenerateConsentSettings(Granted));
    }
    Log("I must be an EEA User");
    // If the string can't be decoded, SetConsent isn't called and the consent stays as it was.
    if (const std::optional<TcString> consent = GetMode()) DoUpdate(SettingsFor(*consent));
}

bool GoogleConsentModeController::MustBeEeaUser() {
    const auto& sdk = platform::Get<platform::IAdConsent>();
    // Obtained counts as well as Required, so a player who has already answered the form is still
    // treated as an EEA user. With any other status the answer is false, and UpdateConsentMode
    // grants everything.
    return sdk.PrivacyOptionsStatus() == platform::PrivacyOptionsRequirement::Required &&
           (sdk.Status() == platform::ConsentStatus::Required || sdk.Status() == platform::ConsentStatus::Obtained);
}

std::string GoogleConsentModeController::GetTcString() {
    return platform::Get<platform::IAdConsent>().TcString();
}

std::optional<TcString> GoogleConsentModeController::GetMode() {
    try {
        const std::string text = GetTcString();
        Log("TCString Content: " + text);
        // Decoding may throw for a text that isn't a valid TC string; the handler turns that into
        // nullopt, so the caller's coroutine doesn't fail.
        return TcString::Decode(text);
    } catch (const std::exception& error) {
        vialto::Log::Error(error.what());
        return std::nullopt;
    }
}

ConsentSettings GoogleConsentModeController::GenerateConsentSettings(platform::ConsentDecision status) {
    return {{AdStorage, status}, {AnalyticsStorage, status}, {AdUserData, status}, {AdPersonalization, status}};
}

std::string GoogleConsentModeController::ConsentSettingsToString(const ConsentSettings& settings) {
    std::vector<std::string> entries;
    for (const auto& [type, status] : settings) entries.push_back(ToText(type) + ": " + ToText(status));
    return Join(entries, ", ");
}

ConsentSettings GoogleConsentModeController::SettingsFor(const TcString& consent) {
    // Starts with all four denied, so each return hands over a complete set and the steps below
    // only need to grant. With purposes 1 and 7 but not 3, both storages and AdUserData are
    // granted and AdPersonalization stays denied.
    ConsentSettings settings = GenerateConsentSettings(Denied);
    // Without consent for the vendor the purposes don't matter, and everything stays denied.
    if (!consent.HasVendorConsent(kGoogleVendorId)) {
        Log("Not Contain Vendor Id 755(Google)");
        return settings;
    }
    Log("Contain Vendor Id 755(Google)");

    const bool storage = consent.HasPurposeConsent(kStoreOnDevice);
    Log(storage ? "Purpose 1 Granted" : "Purpose 1 Denied");
    if (storage) settings[AdStorage] = settings[AnalyticsStorage] = Granted;

    // Purpose 7 alone isn't enough: without purpose 1 AdUserData stays denied.
    const bool userData = storage && consent.HasPurposeConsent(kMeasureAds);
    Log(userData ? "Purpose 1 and 7 Granted" : "Purpose 1 or 7 Denied");
    if (userData) settings[AdUserData] = Granted;

    // Needs both profile purposes, but not purpose 1, so personalization can be granted while the
    // storages are denied.
    if (consent.HasPurposeConsent(kCreateAdProfile) && consent.HasPurposeConsent(kUseAdProfile)) {
        settings[AdPersonalization] = Granted;
    } else {
        Log("Purpose 3 or 4 Denied");
    }
    return settings;
}

void GoogleConsentModeController::DoUpdate(const ConsentSettings& settings) {
    Log("Setting Consent Mode: " + ConsentSettingsToString(settings));
    platform::Get<platform::IFirebaseAnalytics>().SetConsent(settings);
}

void GoogleConsentModeController::Log(std::string_view message) {
    vialto::Log::Info(fmt::format("Google Consent Mode -> {}", message));
}

}  // namespace vialto::nimbra
