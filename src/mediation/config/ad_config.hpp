#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "base/record.hpp"
#include "mediation/api/ad_types.hpp"

// The ad configuration, as the backend, the cache file, the built-in default and the monitor file hold it. Fields are
// named after their JSON keys, and nothing is validated.

namespace vialto::admux {

/// A placement's load method.
enum class ConcurrentMode {
    BiddingNonBidding = 1024,
    CsMax = 1025,
    CsV10 = 1026,
    CsV11 = 1028,
    CsMaxV5 = 1030,
    CsMaxV6 = 1031,
    CsMaxV7 = 1032,
    Parallel = 1033,
};
BOOST_DESCRIBE_ENUM(ConcurrentMode, BiddingNonBidding, CsMax, CsV10, CsV11, CsMaxV5, CsMaxV6, CsMaxV7, Parallel)

struct MediumExtras {
    std::string ToString() const;
    bool operator==(const MediumExtras&) const = default;

    /// The expected price of a thousand impressions, in dollars.
    float ecpm = 0;

    // The script of a simulated ad while the ad monitor is on. Times are seconds.
    float biddingLoadTime = 0;
    bool biddingMonitorSuccess = false;
    float loadTime = 0;
    bool monitorSuccess = false;
    float returnECpm = 0;
    bool showSuccess = false;
};
BOOST_DESCRIBE_STRUCT(MediumExtras, (),
                      (ecpm, biddingLoadTime, biddingMonitorSuccess, loadTime, monitorSuccess, returnECpm, showSuccess))

/// One ad unit of a placement.
struct PlatformMedium {
    /// Negative if this one comes first, which the higher eCPM does.
    int CompareTo(const PlatformMedium& other) const;
    /// The same unit on Adx, at index 0. Under the ad monitor its simulated load fails.
    PlatformMedium Clone2Adx() const;

    std::string ToString() const;
    bool operator==(const PlatformMedium&) const = default;

    Platform platform_id = Platform::CoreFramework;
    std::string placement_app_id{};  ///< The network's app id.
    std::string placement_id{};      ///< The network's unit id.
    MediumExtras extra_data{};
    /// The position in the placement's list. Not stored: it is set when the configuration comes into force.
    int index = 0;
};
BOOST_DESCRIBE_STRUCT(PlatformMedium, (), (platform_id, placement_app_id, placement_id, extra_data))

/// One placement.
struct MediationController {
    static AdFormat ToAdFormat(std::string_view adStyle);

    AdFormat Format() const { return ToAdFormat(ad_style); }
    int Count() const { return static_cast<int>(ad.size()); }
    /// True of what a look-up gives when no placement matches.
    bool IsEmpty() const { return *this == MediationController(); }
    MediationController OverrideMediums(std::vector<PlatformMedium> mediums) const;

    std::string ToString() const;
    bool operator==(const MediationController&) const = default;

    std::string app_placement_id{};
    std::string ad_style{};  ///< "1" interstitial, "2" banner, "3" rewarded.
    std::vector<PlatformMedium> ad{};
    ConcurrentMode concurrent{};
    int timeout = 0;  ///< Only ever logged.
    std::string conf_id{};
};
BOOST_DESCRIBE_STRUCT(MediationController, (), (app_placement_id, ad_style, ad, concurrent, timeout, conf_id))

BOOST_DEFINE_ENUM_CLASS(AdxSwitch, ON, OFF, NONE)

/// What holds for every placement.
struct AdsGlobalConfig {
    /// The price of one unit of a price tier.
    struct CsIdValue {
        /// -1 if it isn't a number.
        double Value() const;

        std::string id{};
        std::string value{};
    };

    /// The APS unit that bids into an AppLovin unit.
    struct ApsUnitIdForApplovin {
        std::string unit_id{};
        std::string aps_unit_id{};
    };

    struct TradPlus {
        struct TpAdUnit {
            AdFormat Format() const { return MediationController::ToAdFormat(ad_style); }

            std::string ad_style{};
            std::vector<std::string> ids{};
        };

        std::string app_id{};
        std::vector<TpAdUnit> ad_units{};
    };

    struct MaxAdxMockInfo {
        std::string id{};
        double value = 0;
        int retry_times = 0;
        bool bidding_fail = false;
    };

    /// Only exactly "on" and "off" count.
    AdxSwitch GetAdxSwitch() const;
    /// Stores the value's name, so whatever is set reads back as `NONE`.
    void SetAdxSwitch(AdxSwitch value);

    std::vector<CsIdValue> cs_id_value{};
    std::vector<ApsUnitIdForApplovin> applovin_2_aps_mapping{};
    std::string adx_switch{};
    TradPlus tradplus{};
    std::optional<std::vector<MaxAdxMockInfo>> max_adx_mock_info{};
};
BOOST_DESCRIBE_STRUCT(AdsGlobalConfig::CsIdValue, (), (id, value))
BOOST_DESCRIBE_STRUCT(AdsGlobalConfig::ApsUnitIdForApplovin, (), (unit_id, aps_unit_id))
BOOST_DESCRIBE_STRUCT(AdsGlobalConfig::TradPlus::TpAdUnit, (), (ad_style, ids))
BOOST_DESCRIBE_STRUCT(AdsGlobalConfig::TradPlus, (), (app_id, ad_units))
BOOST_DESCRIBE_STRUCT(AdsGlobalConfig::MaxAdxMockInfo, (), (id, value, retry_times, bidding_fail))
BOOST_DESCRIBE_STRUCT(AdsGlobalConfig, (),
                      (cs_id_value, applovin_2_aps_mapping, adx_switch, tradplus, max_adx_mock_info))

struct ResponseData {
    std::string app_id{};
    std::vector<MediationController> controller{};
    AdsGlobalConfig config_global{};
    std::string ip_country{};
    /// 1 where the sale of personal data must be refused.
    int do_not_sell_region = -1;
};
BOOST_DESCRIBE_STRUCT(ResponseData, (), (app_id, controller, config_global, ip_country, do_not_sell_region))

/// The envelope of a configuration.
struct Response {
    /// Nothing for a blank text or a JSON null. Throws `JsonError` for one that is malformed.
    static std::optional<Response> Parse(std::string_view text);
    /// As `Parse`, giving nothing for a malformed text too.
    static std::optional<Response> TryParse(std::string_view text);

    Json ToJson() const;

    static constexpr FieldName kFieldNames[] = {{"errorNumber", "errno"}};

    std::string status{};  ///< "ok", or there was an error.
    int errorNumber = 0;
    std::optional<ResponseData> data{};
};
BOOST_DESCRIBE_STRUCT(Response, (), (status, errorNumber, data))

}  // namespace vialto::admux
