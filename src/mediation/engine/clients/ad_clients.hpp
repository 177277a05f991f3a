// The two client models. A "times" client is made for one request and its ad; a "single" client stands for a network
// that keeps one native ad a unit, and all requests of its format share it.
#pragma once

#include "mediation/engine/clients/base_ad_client.hpp"

namespace vialto::admux {

/// A new client of the model that the network has for this format; null for an unknown format.
std::shared_ptr<BaseAdClient> MakeAdClient(Platform platform, AdFormat adFormat);

/// Serves one unit, so it doesn't look at unit ids. Its request hears only the first load result.
class TimesClient : public BaseAdClient {
public:
    bool IsSingleAdClient() const final { return false; }
    void SetLoadCallback(const std::string& unitId, std::weak_ptr<ILoadCallback> callback) final;
    void StartWatch(const std::string& unitId, std::weak_ptr<IMediationAdCallback> callback) final;

protected:
    using BaseAdClient::BaseAdClient;

    LoadCallbacks _biddingCallbacks;

private:
    LoadCallbacks TakeLoadCallbacks(const std::string& unitId, const PluginAdPtr& loaded) final;
    Watchers WatchersOf(const std::string&) const final { return _watchers; }

    LoadCallbacks _loadCallbacks;
    Watchers _watchers;
};

class TimesFullScreenClient final : public TimesClient {
public:
    TimesFullScreenClient(AdFormat adFormat, Platform platform) : TimesClient(adFormat, platform) {}

private:
    LoadCallbacks TakeBiddingCallbacks() override { return _biddingCallbacks; }
};

/// A banner bids anew when it refreshes itself; only the first bid belongs to the request.
class TimesBannerClient final : public TimesClient {
public:
    explicit TimesBannerClient(Platform platform) : TimesClient(AdFormat::Banner, platform) {}

private:
    LoadCallbacks TakeBiddingCallbacks() override { return std::exchange(_biddingCallbacks, {}); }
};

/// One load result answers every request that waits on the unit, and a close ends the watch of all its ads.
class SingleFullScreenClient final : public BaseAdClient {
public:
    SingleFullScreenClient(AdFormat adFormat, Platform platform) : BaseAdClient(adFormat, platform) {}

    bool IsSingleAdClient() const override { return true; }
    void SetLoadCallback(const std::string& unitId, std::weak_ptr<ILoadCallback> callback) override;
    void StopLoad(const std::string& unitId, const ILoadCallback& callback) override;
    void StartWatch(const std::string& unitId, std::weak_ptr<IMediationAdCallback> callback) override;
    void StopWatch(const std::string& unitId, const IMediationAdCallback& callback) override;
    PluginAdPtr GetPluginAd(const std::string& unitId) const override;

private:
    struct Unit {
        LoadCallbacks loadCallbacks;
        Watchers watchers;
        /// Loaded, and not yet used up by a show.
        PluginAdPtr pluginAd;
    };

    LoadCallbacks TakeLoadCallbacks(const std::string& unitId, const PluginAdPtr& loaded) override;
    Watchers WatchersOf(const std::string& unitId) const override;
    Watchers TakeWatchers(const std::string& unitId) override;

    std::map<std::string, Unit> _units;
};

/// A unit answers to the latest request and the latest banner shown, for good: the native banner refreshes by itself.
class SingleBannerClient final : public BaseAdClient {
public:
    explicit SingleBannerClient(Platform platform) : BaseAdClient(AdFormat::Banner, platform) {}

    bool IsSingleAdClient() const override { return true; }
    void SetLoadCallback(const std::string& unitId, std::weak_ptr<ILoadCallback> callback) override;
    void StartWatch(const std::string& unitId, std::weak_ptr<IMediationAdCallback> callback) override;

private:
    LoadCallbacks TakeLoadCallbacks(const std::string& unitId, const PluginAdPtr& loaded) override;
    Watchers WatchersOf(const std::string& unitId) const override;
    /// A banner that was never shown earns nothing.
    bool ReportsRevenueOf(const std::string& unitId) const override { return _eventCallbacks.contains(unitId); }

    std::map<std::string, LoadCallbacks> _loadCallbacks;
    std::map<std::string, Watchers> _eventCallbacks;
};

}  // namespace vialto::admux
