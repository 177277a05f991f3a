/*
 * Keeps loaded fullscreen ads in one list per format, in order of arrival. Put appends, TryGetAd
 * lets AdFinder pick and remove the best, and the counts and takes first sweep out dead ads.
 * Loaders call NotifyBeforeStartRequestGroups ahead of a load, because the flag it sets decides
 * how many ads IsReady later asks for.
 */
#include "mediation/cache/ad_cache_holder.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/cache/ad_finder.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/request_parameter.hpp"

namespace vialto::admux {

using nimbra::MainThreadSyncContext;

AdCacheHolder& AdCacheHolder::GetInstance(AdFormat format) {
    static Immortal<std::map<AdFormat, AdCacheHolder>> instances;
    // try_emplace builds a cache only for a format not seen before, and std::map keeps references
    // to its elements valid as others are added.
    return instances->try_emplace(format, format).first->second;
}

bool AdCacheHolder::Contains(const IMediationAd& ad) {
    AdCacheHolder& cache = GetInstance(ad.ReqParam()->adFormat);
    cache.RemoveAndDisposeInvalidateAd();
    // Compares addresses, so another object for the same unit doesn't count. An expired ad has
    // just been swept out and gives false.
    return std::ranges::any_of(cache._cachedAds, [&](const auto& cached) { return cached.get() == &ad; });
}

void AdCacheHolder::Put(std::shared_ptr<IFullScreenAd> ad) {
    MainThreadSyncContext::CheckMainThreadContext();
    if (!ad) return;
    if (const AdParameter& unit = ad->AdParam(); IsSingleAd(unit)) {
        const auto old = std::ranges::find_if(_cachedAds, [&](const auto& cached) {
            return cached->AdParam().GetPlatform() == unit.GetPlatform() &&
                   cached->AdParam().reqSdkUnitId == unit.reqSdkUnitId;
        });
        if (old != _cachedAds.end()) {
            // Both wrap the same native ad, so the cached one keeps its place and the new wrapper
            // is dropped.
            if ((*old)->GetPluginAd()->Id() == ad->GetPluginAd()->Id()) return;
            _cachedAds.erase(old);
        }
    }
    _cachedAds.push_back(std::move(ad));
}

std::shared_ptr<IFullScreenAd> AdCacheHolder::TryGetAd() {
    RemoveAndDisposeInvalidateAd();
    auto ad = AdFinder::FindBestAd4Cache(_cachedAds);
    // The mark goes on the request, where IsReady looks for it when a reward set is loaded as a
    // whole.
    if (ad) ad->ReqParam()->adSlotConsumed = true;
    return ad;
}

bool AdCacheHolder::IsReady() {
    MainThreadSyncContext::CheckMainThreadContext();
    if (_cachedAds.empty()) return false;
    // The front is the oldest ad, as Put appends. Don't use this reference after the counts below:
    // their sweep can remove that very ad.
    const RequestParameter& oldest = *_cachedAds.front()->ReqParam();
    const ConcurrentMode method = oldest.controller.concurrent;
    if (oldest.adFormat == AdFormat::Reward &&
        (method == ConcurrentMode::CsMaxV5 || method == ConcurrentMode::CsMaxV7)) {
        // These methods load a whole set at a time, and load the next as soon as the set is broken into.
        return std::ranges::any_of(_cachedAds, [](const auto& ad) { return !ad->ReqParam()->adSlotConsumed; });
    }
    if (_isSingleFormatAndOnlySinglePlatformRequest) return L1CachedCount() > 0;
    // Two ready winners alone are not enough; it takes a third ready ad, winner or not.
    return L1CachedCount() >= 2 && CachedCount() > 2;
}

int AdCacheHolder::CachedCount() {
    RemoveAndDisposeInvalidateAd();
    return static_cast<int>(std::ranges::count_if(_cachedAds, &IFullScreenAd::IsReady));
}

int AdCacheHolder::L1CachedCount() {
    RemoveAndDisposeInvalidateAd();
    return static_cast<int>(
        std::ranges::count_if(_cachedAds, [](const auto& ad) { return ad->IsWinner() && ad->IsReady(); }));
}

std::string AdCacheHolder::GetCacheInfo() {
    return fmt::format("{}_{}", L1CachedCount(), L2CachedCount());
}

std::set<std::string> AdCacheHolder::GetCachedAdMobUnits() {
    RemoveAndDisposeInvalidateAd();
    std::set<std::string> units;
    for (const auto& ad : _cachedAds) {
        if (ad->AdParam().GetPlatform() == Platform::Admob) units.insert(ad->AdParam().SdkUnitId());
    }
    return units;
}

void AdCacheHolder::NotifyBeforeStartRequestGroups(const std::vector<const AdParameter*>& adParameters) {
    // An empty list sets the flag to true, and front() is then not evaluated.
    _isSingleFormatAndOnlySinglePlatformRequest = std::ranges::all_of(adParameters, [&](const AdParameter* unit) {
        return unit->GetPlatform() == adParameters.front()->GetPlatform() && IsSingleAd(*unit);
    });
}

bool AdCacheHolder::IsSingleAd(const AdParameter& unit) const {
    return Mediation::IsSingleAd(unit.GetPlatform(), _adFormat);
}

void AdCacheHolder::RemoveAndDisposeInvalidateAd() {
    MainThreadSyncContext::CheckMainThreadContext();
    // Runs from the back, so that erasing doesn't shift the entries still to be visited.
    for (ptrdiff_t index = std::ssize(_cachedAds) - 1; index >= 0; --index) {
        // A copy of the pointer, not a reference: it keeps the ad alive for Dispose() once its
        // entry is erased.
        const auto ad = _cachedAds[index];
        // A valid ad stays, but where the network keeps one ad a unit it must be ready as well.
        if (!ad->Invalidate() && (!IsSingleAd(ad->AdParam()) || ad->IsReady())) continue;
        _cachedAds.erase(_cachedAds.begin() + index);
        ad->Dispose();
    }
}

}  // namespace vialto::admux
