#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/record.hpp"
#include "base/task.hpp"
#include "framework/consent/tc_string.hpp"
#include "platform/analytics_consent.hpp"

namespace vialto::nimbra {

/// The app's switch of the feature: a resource that ships with the app, not one of the packages' settings.
struct GoogleConsentModeSettings {
    /// The resource's name.
    static constexpr char kFile[] = "GoogleConsentModeSettings";

    /// While it is off, analytics is never told of the player's answer.
    bool enableGoogleConsentMode = false;
};
BOOST_DESCRIBE_STRUCT(GoogleConsentModeSettings, (), (enableGoogleConsentMode))

/// Turns the player's answer to the ad consent form into the consent mode of Firebase Analytics. Main thread only.
class GoogleConsentModeController {
public:
    /// Call it once Firebase is usable. The first call reads the switch, which later calls reuse; a resource that is
    /// missing or can't be read counts as off. A player who isn't known to need asking grants everything; a consent
    /// string that can't be read is logged and leaves the mode as it was.
    static Task<> UpdateConsentMode();

    static bool MustBeEeaUser();
    static std::string GetTcString();
    /// The stored string, decoded. Nothing if it can't be, which is logged.
    static std::optional<TcString> GetMode();

    /// All four types, set to `status`.
    static platform::ConsentSettings GenerateConsentSettings(platform::ConsentDecision status);
    static std::string ConsentSettingsToString(const platform::ConsentSettings& settings);

private:
    static platform::ConsentSettings SettingsFor(const TcString& consent);
    static void DoUpdate(const platform::ConsentSettings& settings);
    static void Log(std::string_view message);
};

}  // namespace vialto::nimbra
