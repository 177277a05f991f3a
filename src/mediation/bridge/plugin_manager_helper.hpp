#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mediation/api/ad_types.hpp"
#include "mediation/bridge/android_ad_bridge.hpp"
#include "mediation/config/ad_config.hpp"
#include "platform/ad_consent.hpp"

namespace vialto::admux {

/// The library's settings for the native plug-in, by name and type. What is missing or unreadable reads as zero.
class PluginManagerHelper {
public:
    struct VerticalMargins {
        bool operator==(const VerticalMargins&) const = default;

        int top = 0;
        int bottom = 0;
    };

    static void Initialize(bool testMode, bool debugMode, InitializedCallback initializedCallback);

    static void SetPrivacyRefused(bool refused);
    static void SetDoNotSellRegion(bool doNotSell);
    /// The plug-in is only ever told that no consent is required.
    static void SetUmpConsentStatus(platform::ConsentStatus consentStatus);
    static void SetIOSAttAllowedStatus(bool allowed);

    static bool AdaptiveBanner();
    static void SetAdaptiveBanner(bool adaptive);
    static int GetAdaptiveBannerHeightInPx();
    /// In dp, for banners of one size.
    static void SetVerticalMargins(AdSize adSize, int top, int bottom);
    static VerticalMargins GetVerticalMargins(AdSize adSize);
    static std::string BuildKey4BannerMargins(AdSize adSize);

    /// A JSON object; see `DeviceMirror`.
    static std::string GetDeviceInfo();
    /// When the app last came to the front, in seconds since 1970.
    static int64_t GetAppResumedTime();

    /// AppLovin has to know all its units before it starts. In test mode that includes their test units.
    static void SetApplovinPlacementIds(const std::vector<MediationController>& controllers);
    /// Nothing is written without an app id and at least one unit id.
    static void SetTradPlusConfig(const AdsGlobalConfig::TradPlus& tradPlus);
    static void SetMaxAdxMockInfo(const std::optional<std::vector<AdsGlobalConfig::MaxAdxMockInfo>>& infos);
    /// Only ever switches it on.
    static void SetTpxStrategy();
    static void SetSampleSettings(const std::string& key, bool shouldSample);
};

}  // namespace vialto::admux
