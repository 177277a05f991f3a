/*
 * Translates the network name that AppLovin reports into the library's own number by searching a
 * fixed table. Another mediation platform, or a name that isn't in the table, gives
 * `kUnknownNetwork`.
 */
#include "mediation/util/network_mapping.hpp"

#include <algorithm>
#include <iterator>

namespace vialto::admux {
namespace {

struct NamedNetwork {
    std::string_view name;
    int id;
};

// Names must match in full, including upper and lower case. Several names may share one number, so
// a number can't be turned back into a single name.
constexpr NamedNetwork kApplovinNetworks[] = {
    {"Facebook", 50001},
    {"Facebook Native", 50001},
    {"Google AdMob", 50002},
    {"Google AdMob Native", 50002},
    {"Verve", 50011},
    {"Verve HyBid SDK Waterfall Mediation", 50011},
    {"Smaato", 50012},
    {"Chartboost", 50019},
    {"PubMatic", 50023},
    {"AppLovin", 50027},
    {"APPLOVIN_EXCHANGE", 50027},
    {"DT Exchange", 50028},
    {"Criteo", 50029},
    {"Criteo Bidding", 50029},
    {"Amazon Ad Marketplace", 50030},
    {"AMAZON_MARKETPLACE_NETWORK", 50030},
    {"Yandex", 50031},
    {"Ogury", 50032},
    {"Engine Ads", 50036},
    {"ironSource", 50037},
    {"Liftoff Monetize", 50038},
    {"Liftoff Monetize Native", 50038},
    {"Tapjoy", 50040},
    {"InMobi", 50041},
    {"INMOBI_NATIVE_BIDDING", 50041},
    {"Pangle", 50043},
    {"Google Ad Manager", 50044},
    {"LINE", 50045},
    {"BidMachine", 50046},
    {"HyprMX", 50047},
    {"Mintegral", 50048},
    {"MobileFuse", 50049},
    {"MobileFuse Native", 50049},
    {"Moloco", 50050},
    {"BIGO Ads", 50051},
    {"MaticooCustomAdapter", 50052},
    {"LoopMeCustomAdapter", 50053},
    {"TappxCustomAdapter", 50054},
};

}  // namespace

int NetworkMapping::TransformNetworkId(Platform mediationPlatform, std::string_view /*networkId*/,
                                       std::string_view networkName) {
    // The network's own id plays no part in the result; the parameter is left unnamed for that
    // reason.
    return mediationPlatform == Platform::Applovin ? ToAdsNetworkIdForApplovin(networkName) : kUnknownNetwork;
}

int NetworkMapping::ToAdsNetworkIdForApplovin(std::string_view networkName) {
    constexpr std::string_view kNativeSuffix = " Native";
    // Lets one row serve the native variant too: "Chartboost Native" is looked up as "Chartboost"
    // and gives 50019. "INMOBI_NATIVE_BIDDING" doesn't end in the suffix, so it needs its own row.
    if (networkName.ends_with(kNativeSuffix)) networkName.remove_suffix(kNativeSuffix.size());
    const NamedNetwork* found = std::ranges::find(kApplovinNetworks, networkName, &NamedNetwork::name);
    // A failed search yields the end of the table, which must not be read.
    return found == std::end(kApplovinNetworks) ? kUnknownNetwork : found->id;
}

}  // namespace vialto::admux
