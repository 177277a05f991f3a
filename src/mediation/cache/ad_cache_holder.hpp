#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mediation/api/ad_types.hpp"
#include "mediation/core/mediation_ad.hpp"

namespace vialto::admux {

/// The loaded fullscreen ads of one format, waiting for a trigger. Counting and taking first throw out those that
/// have expired. Main thread only.
class AdCacheHolder {
public:
    /// One a format, for the process.
    static AdCacheHolder& GetInstance(AdFormat format);

    /// Whether the cache of the ad's format holds this very ad.
    static bool Contains(const IMediationAd& ad);

    explicit AdCacheHolder(AdFormat format) : _adFormat(format) {}

    /// Where a network keeps one native ad a unit, the new ad replaces the old, unless both stand for the same one.
    void Put(std::shared_ptr<IFullScreenAd> ad);

    /// Takes the best ready ad out; null if there is none.
    std::shared_ptr<IFullScreenAd> TryGetAd();

    /// Whether it is full enough for the loaders to stop loading.
    bool IsReady();

    /// The ready ads: all, the winners of their loads, and the others.
    int CachedCount();
    int L1CachedCount();
    int L2CachedCount() { return CachedCount() - L1CachedCount(); }
    /// "winners_others".
    std::string GetCacheInfo();

    std::set<std::string> GetCachedAdMobUnits();

    /// Tells the cache which units a load is about to ask.
    void NotifyBeforeStartRequestGroups(const std::vector<const AdParameter*>& adParameters);

private:
    bool IsSingleAd(const AdParameter& unit) const;
    void RemoveAndDisposeInvalidateAd();

    AdFormat _adFormat;
    std::vector<std::shared_ptr<IFullScreenAd>> _cachedAds;
    /// The last load asked only one network, which holds one ad a unit, so the cache can never fill up.
    bool _isSingleFormatAndOnlySinglePlatformRequest = false;
};

}  // namespace vialto::admux
