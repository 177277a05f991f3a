/*
 * Turns what the native side reports about an ad into a value that can be priced and told apart. A
 * payload, either JSON text or an existing ad, is reduced to one record, and a `RevenuePluginAd`
 * also draws a test price as it is built. The extras of a payment are flattened to text by key,
 * and both they and the ad resolve their network through `NetworkMapping`.
 */
#include "mediation/core/plugin_ad.hpp"

#include <utility>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/immortal.hpp"
#include "base/random.hpp"
#include "base/record.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/util/json_text.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/network_mapping.hpp"
#include "mediation/util/unique_id_generator.hpp"

namespace vialto::admux {

BOOST_DESCRIBE_STRUCT(RevenuePluginAd::Record, (),
                      (id, revenue, network_id, network_name, network_placement, load_latency))

namespace {

std::string NextSimulatedId() {
    static Immortal<UniqueIdGenerator> ids;
    return ToText(ids->Generate());
}

}  // namespace

const PluginAdPtr& EmptyPluginAd::Instance() {
    static Immortal<PluginAdPtr> instance(std::make_shared<EmptyPluginAd>());
    return *instance;
}

RevenuePluginAd::RevenuePluginAd(Record record) : _record(std::move(record)), _randomValue(Random::Range(1, 100)) {}

RevenuePluginAd::RevenuePluginAd(double revenue) : RevenuePluginAd(Record{NextSimulatedId(), revenue}) {}

// Delegating first draws a fresh test price, so an ad copied from a simulated one takes over its
// record but not its random value. A null pointer or another kind of ad fails the cast and ends in
// the `JsonError`.
RevenuePluginAd::RevenuePluginAd(const AdPayload& payload) : RevenuePluginAd(Record()) {
    std::optional<Record> record;
    if (const auto* json = std::get_if<std::string>(&payload)) {
        record = FromJsonText<std::optional<Record>>(*json);
    } else if (const auto* other = dynamic_cast<const RevenuePluginAd*>(std::get<PluginAdPtr>(payload).get())) {
        record = other->_record;
    }
    if (!record) throw JsonError("The ad payload holds no revenue ad.");
    _record = std::move(*record);
}

// In test mode with template ads the real figure still stands. With other test ads, a record with
// revenue 0 and a drawn value of 42 gives 42 on every call.
double RevenuePluginAd::GetRevenue() const {
    if (!Mediation::Instance().TestMode()) return _record.revenue;
    const std::string line = "Call method GetRevenue().Real value is " + ToText(_record.revenue);
    if (Mediation::UseTemplateAd()) {
        L::I(line);
        return _record.revenue;
    }
    L::I(line + ",random value is " + ToText(_randomValue));
    return _randomValue;
}

int RevenuePluginAd::GetNetworkId(Platform platform) const {
    return NetworkMapping::TransformNetworkId(platform, _record.network_id, _record.network_name);
}

std::optional<ExtraParams> ExtraParams::Parse(std::string_view json) {
    const std::optional<Json> object = TryParseJsonObject(json);
    if (!object) return std::nullopt;
    ExtraParams extras;
    for (const auto& member : object->items()) {
        // Null members are dropped, so `Find` treats them just like missing ones.
        if (!member.value().is_null()) extras._values[member.key()] = JsonValueText(member.value());
    }
    return extras;
}

int ExtraParams::NetworkId(Platform platform) const {
    return NetworkMapping::TransformNetworkId(platform, NetworkId().value_or(""), NetworkName().value_or(""));
}

std::optional<std::string> ExtraParams::Find(const std::string& key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    return found->second;
}

const Reward& Reward::KReward() {
    static Immortal<Reward> reward;
    return *reward;
}

}  // namespace vialto::admux
