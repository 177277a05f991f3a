/*
 * Picks a client for a network and format, and keeps the weak lists of listeners that the base
 * client fetches whenever it has an event to tell. The lists differ in how they end: one taken by
 * exchange is answered once, while one that is copied goes on hearing. Events aren't stored, so a
 * listener must be set before the load or show that it follows.
 */
#include "mediation/engine/clients/ad_clients.hpp"

#include "mediation/core/mediation.hpp"

namespace vialto::admux {
namespace {

/// Also sweeps out those that have gone.
template <class Listener>
void Withdraw(std::vector<std::weak_ptr<Listener>>& listeners, const Listener& leaving) {
    // A listener that leaves from its own destructor has already expired, so the first test
    // removes it.
    std::erase_if(listeners, [&](const auto& weak) { return weak.expired() || weak.lock().get() == &leaving; });
}

template <class Value>
Value ValueOrEmpty(const std::map<std::string, Value>& map, const std::string& key) {
    // `find` adds no entry, and the returned copy lets listeners change the client's lists while
    // they are being told.
    const auto found = map.find(key);
    return found == map.end() ? Value() : found->second;
}

}  // namespace

std::shared_ptr<BaseAdClient> MakeAdClient(Platform platform, AdFormat adFormat) {
    const bool single = Mediation::IsSingleAd(platform, adFormat);
    switch (adFormat) {
        case AdFormat::Banner:
            if (single) return std::make_shared<SingleBannerClient>(platform);
            return std::make_shared<TimesBannerClient>(platform);
        case AdFormat::Interstitial:
        case AdFormat::Reward:
            if (single) return std::make_shared<SingleFullScreenClient>(adFormat, platform);
            return std::make_shared<TimesFullScreenClient>(adFormat, platform);
        case AdFormat::UnKnown:
            break;
    }
    return nullptr;
}

void TimesClient::SetLoadCallback(const std::string&, std::weak_ptr<ILoadCallback> callback) {
    // Bid and load each get a list of their own, as either can be used up without the other.
    _biddingCallbacks = _loadCallbacks = {std::move(callback)};
}

void TimesClient::StartWatch(const std::string&, std::weak_ptr<IMediationAdCallback> callback) {
    _watchers.push_back(std::move(callback));
}

BaseAdClient::LoadCallbacks TimesClient::TakeLoadCallbacks(const std::string&, const PluginAdPtr&) {
    return std::exchange(_loadCallbacks, {});
}

void SingleFullScreenClient::SetLoadCallback(const std::string& unitId, std::weak_ptr<ILoadCallback> callback) {
    _units[unitId].loadCallbacks.push_back(std::move(callback));
}

void SingleFullScreenClient::StopLoad(const std::string& unitId, const ILoadCallback& callback) {
    Withdraw(_units[unitId].loadCallbacks, callback);
}

void SingleFullScreenClient::StartWatch(const std::string& unitId, std::weak_ptr<IMediationAdCallback> callback) {
    _units[unitId].watchers.push_back(std::move(callback));
}

void SingleFullScreenClient::StopWatch(const std::string& unitId, const IMediationAdCallback& callback) {
    Withdraw(_units[unitId].watchers, callback);
}

PluginAdPtr SingleFullScreenClient::GetPluginAd(const std::string& unitId) const {
    return ValueOrEmpty(_units, unitId).pluginAd;
}

BaseAdClient::LoadCallbacks SingleFullScreenClient::TakeLoadCallbacks(const std::string& unitId,
                                                                      const PluginAdPtr& loaded) {
    Unit& unit = _units[unitId];
    // A failed load brings null and leaves an earlier ad in place.
    if (loaded) unit.pluginAd = loaded;
    // Emptied before anyone is told, so a request made from a callback waits for the next result.
    return std::exchange(unit.loadCallbacks, {});
}

BaseAdClient::Watchers SingleFullScreenClient::WatchersOf(const std::string& unitId) const {
    return ValueOrEmpty(_units, unitId).watchers;
}

BaseAdClient::Watchers SingleFullScreenClient::TakeWatchers(const std::string& unitId) {
    Unit& unit = _units[unitId];
    // A close and a failed show both use up the ad, so `GetPluginAd` gives null until the next
    // load.
    unit.pluginAd = nullptr;
    return std::exchange(unit.watchers, {});
}

void SingleBannerClient::SetLoadCallback(const std::string& unitId, std::weak_ptr<ILoadCallback> callback) {
    _loadCallbacks[unitId] = {std::move(callback)};
}

void SingleBannerClient::StartWatch(const std::string& unitId, std::weak_ptr<IMediationAdCallback> callback) {
    // The key outlasts the watcher, and `ReportsRevenueOf` looks only for the key.
    _eventCallbacks[unitId] = {std::move(callback)};
}

BaseAdClient::LoadCallbacks SingleBannerClient::TakeLoadCallbacks(const std::string& unitId, const PluginAdPtr&) {
    // Copied, not taken, so the results of later refreshes still reach the latest request.
    return ValueOrEmpty(_loadCallbacks, unitId);
}

BaseAdClient::Watchers SingleBannerClient::WatchersOf(const std::string& unitId) const {
    return ValueOrEmpty(_eventCallbacks, unitId);
}

}  // namespace vialto::admux
