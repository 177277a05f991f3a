/*
 * Builds the texts for a filled load, a failed load and a paid impression from the unit's script.
 * Text given in the script replaces the built JSON unchanged, whatever the network. Otherwise
 * applovin, the one network treated as mediating, gets extra fields about the network that served
 * the ad.
 */
#include "desktop/ad_plugin/ad_payloads.hpp"

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/json.hpp"

namespace vialto::desktop {
namespace {

bool Mediates(const AdPayloads& load) {
    return load.network == AdNetwork::applovin;
}

// The unit "abc" gives "abc/1", the same in the ad, its latency entry and the paid extras, so that
// they can be matched.
std::string PlacementOf(const AdPayloads& load) {
    return load.unitId + "/1";
}

void AddServingNetwork(Json& json, const AdPayloads& load) {
    json["network_id"] = "1";
    json["network_name"] = load.script.network_name;
    json["network_placement"] = PlacementOf(load);
}

void AddLatency(Json& json, const AdPayloads& load, bool filled) {
    if (!load.withLatency) return;
    const Json entry = {{"network_name", load.script.network_name},
                        {"placement_id", PlacementOf(load)},
                        {"latency", std::chrono::round<std::chrono::milliseconds>(load.script.delay).count()},
                        {"load_status", filled ? "loaded" : "failed"}};
    // The array is stored as text inside the JSON, so a reader has to parse it a second time.
    json["load_latency"] = DumpJson(Json::array({entry}));
}

}  // namespace

std::string AdPayloads::Ad(int adNumber) const {
    if (script.payload) return *script.payload;
    // The third ad of applovin gets the id "applovin-3".
    Json ad = {{"id", fmt::format("{}-{}", EnumName(network), adNumber)}, {"revenue", script.price}};
    if (Mediates(*this)) {
        AddServingNetwork(ad, *this);
        AddLatency(ad, *this, true);
    }
    return DumpJson(ad);
}

std::string AdPayloads::LoadError() const {
    if (script.payload) return *script.payload;
    Json error = {{"code", script.error_code}, {"message", script.error_message}};
    if (Mediates(*this)) AddLatency(error, *this, false);
    return DumpJson(error);
}

std::string AdPayloads::PaidExtras(const std::string& scene) const {
    if (script.paid_extras) return *script.paid_extras;
    if (!Mediates(*this)) return {};
    Json extras = {{"placement_name", scene}};
    AddServingNetwork(extras, *this);
    return DumpJson(extras);
}

std::string AdPayloads::Error(int code, const std::string& message) {
    return DumpJson({{"code", code}, {"message", message}});
}

}  // namespace vialto::desktop
