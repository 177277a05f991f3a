#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "mediation/api/ad_types.hpp"

// What the native side says about an ad and its payments.

namespace vialto::admux {

class IPluginAd {
public:
    virtual ~IPluginAd() = default;

    /// Tells native ads apart. Empty if the network gives none.
    virtual std::string Id() const = 0;
};

using PluginAdPtr = std::shared_ptr<const IPluginAd>;

/// An ad as a bridge reports it: the plug-in's JSON, or a simulated ad's ready value.
using AdPayload = std::variant<std::string, PluginAdPtr>;

/// The ad of a network that reports no revenue.
class EmptyPluginAd final : public IPluginAd {
public:
    static const PluginAdPtr& Instance();

    std::string Id() const override { return {}; }
};

class IRevenuePluginAd : public IPluginAd {
public:
    /// The price of a thousand impressions, in dollars.
    virtual double GetRevenue() const = 0;
};

class RevenuePluginAd final : public IRevenuePluginAd {
public:
    /// The fields of the plug-in's JSON.
    struct Record {
        std::string id{};
        double revenue = 0;
        std::string network_id{};
        std::string network_name{};
        std::string network_placement{};
        std::optional<std::string> load_latency{};
    };

    /// Throws `JsonError` if the payload is neither a `RevenuePluginAd` nor the JSON of one.
    explicit RevenuePluginAd(const AdPayload& payload);
    /// A simulated ad, with an id of its own.
    explicit RevenuePluginAd(double revenue);

    std::string Id() const override { return _record.id; }
    /// Test ads pay nothing, so in test mode a network's ad keeps one random price from 1 to 99 instead.
    double GetRevenue() const override;

    /// The network that a mediating `platform` got the ad from, or -1.
    int GetNetworkId(Platform platform) const;
    const std::string& GetNetworkName() const { return _record.network_name; }
    const std::string& GetNetworkPlacement() const { return _record.network_placement; }
    /// The waterfall's latency report, if the plug-in sampled this load.
    const std::optional<std::string>& GetLoadLatency() const { return _record.load_latency; }

private:
    explicit RevenuePluginAd(Record record);

    Record _record;
    double _randomValue;
};

/// The extras of a payment.
class ExtraParams {
public:
    /// Nothing unless `json` is a JSON object.
    static std::optional<ExtraParams> Parse(std::string_view json);

    std::optional<std::string> PlacementName() const { return Find("placement_name"); }
    std::optional<std::string> NetworkId() const { return Find("network_id"); }
    std::optional<std::string> NetworkName() const { return Find("network_name"); }
    std::optional<std::string> NetworkPlacement() const { return Find("network_placement"); }
    /// The network that a mediating `platform` got the ad from, or -1.
    int NetworkId(Platform platform) const;

private:
    std::optional<std::string> Find(const std::string& key) const;

    std::map<std::string, std::string> _values;
};

/// What a rewarded ad grants. The game decides the reward itself, so every ad grants `KReward`.
struct Reward {
    static const Reward& KReward();
    static const Reward& Create() { return KReward(); }

    std::string type;
    double amount = 0;
};

}  // namespace vialto::admux
