/*
 * Gives the configuration records their behaviour: translating codes and number texts, ranking
 * units by ecpm, making altered copies, and describing themselves as text. The ToString methods
 * nest, from controller through medium to extras, so what the extras reveal shows up at every
 * level. Response reads the JSON text into these records and writes it back.
 */
#include "mediation/config/ad_config.hpp"

#include <utility>

#include "base/format.hpp"
#include "base/text.hpp"
#include "mediation/testmode/ad_monitor_helper.hpp"
#include "mediation/util/field_text.hpp"

namespace vialto::admux {

std::string MediumExtras::ToString() const {
    // With ad monitoring off, the ecpm stands alone and the monitoring figures are left out.
    if (!AdMonitorHelper::IsMonitorAdOn()) return FieldText({{"ecpm", ToText(ecpm)}});
    return FieldText({{"ecpm", ToText(ecpm)},
                      {"biddingLoadTime", ToText(biddingLoadTime)},
                      {"biddingMonitorSuccess", ToText(biddingMonitorSuccess)},
                      {"loadTime", ToText(loadTime)},
                      {"monitorSuccess", ToText(monitorSuccess)},
                      {"returnECpm", ToText(returnECpm)},
                      {"showSuccess", ToText(showSuccess)}});
}

// Sorts the higher ecpm first: 3.0 against 1.5 gives -1. A result of 0 says only that the ecpm is
// equal, not that the units are the same.
int PlatformMedium::CompareTo(const PlatformMedium& other) const {
    if (extra_data.ecpm == other.extra_data.ecpm) return 0;
    return extra_data.ecpm > other.extra_data.ecpm ? -1 : 1;
}

// Changes the platform and keeps the app id, unit id and extras. With monitoring on, the copy's
// monitorSuccess starts as false, whatever the source holds; the source itself is untouched.
PlatformMedium PlatformMedium::Clone2Adx() const {
    PlatformMedium clone{Platform::Adx, placement_app_id, placement_id, extra_data};
    if (AdMonitorHelper::IsMonitorAdOn()) clone.extra_data.monitorSuccess = false;
    return clone;
}

std::string PlatformMedium::ToString() const {
    return FieldText({{"platform_id", ToText(static_cast<int>(platform_id))},
                      {"placement_app_id", placement_app_id},
                      {"placement_id", placement_id},
                      {"extra_data", extra_data.ToString()}});
}

// The codes are compared as exact text, so "01" or an empty style gives UnKnown instead of an
// error.
AdFormat MediationController::ToAdFormat(std::string_view adStyle) {
    if (adStyle == "1") return AdFormat::Interstitial;
    if (adStyle == "2") return AdFormat::Banner;
    if (adStyle == "3") return AdFormat::Reward;
    return AdFormat::UnKnown;
}

// Timeout, ids, concurrency and the other fields carry over, so a narrowed or reordered unit list
// still behaves as the same placement.
MediationController MediationController::OverrideMediums(std::vector<PlatformMedium> mediums) const {
    MediationController copy = *this;
    copy.ad = std::move(mediums);
    return copy;
}

std::string MediationController::ToString() const {
    std::vector<std::string> mediums;
    mediums.reserve(ad.size());
    // The brackets keep the units apart, since the text of a medium has several fields of its own.
    for (const PlatformMedium& medium : ad) mediums.push_back("[" + medium.ToString() + "]");
    return FieldText({{"timeout", ToText(timeout)},
                      {"PlacementId", app_placement_id},
                      {"Mediums", Join(mediums, ",")},
                      {"Concurrent", ToText(concurrent)},
                      {"ConfId", conf_id},
                      {"AdFormat", ToText(Format())}});
}

double AdsGlobalConfig::CsIdValue::Value() const {
    // Text that is not a number gives -1, which keeps it apart from a real 0.
    return ParseDouble(value).value_or(-1);
}

AdxSwitch AdsGlobalConfig::GetAdxSwitch() const {
    if (adx_switch == "on") return AdxSwitch::ON;
    if (adx_switch == "off") return AdxSwitch::OFF;
    return AdxSwitch::NONE;
}

void AdsGlobalConfig::SetAdxSwitch(AdxSwitch value) {
    adx_switch = EnumName(value);
}

// Blank text gives nullopt without reaching the parser; malformed JSON throws JsonError, which
// TryParse turns into nullopt.
std::optional<Response> Response::Parse(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    return FromJsonText<std::optional<Response>>(text);
}

std::optional<Response> Response::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        // Callers can't tell malformed text from blank here. Exceptions of other types still pass
        // through.
        return std::nullopt;
    }
}

Json Response::ToJson() const {
    // The namespace is needed: a bare ToJson would find this member, which takes no argument, and
    // not the free function.
    return vialto::ToJson(*this);
}

}  // namespace vialto::admux
