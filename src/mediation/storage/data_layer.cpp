/*
 * Records loaded ads and derives a floor price from them. `OnAdLoaded` builds a record from the ad
 * and its request and hands it to `SaveAdFillRecord`, which writes it through `DatabaseHandler`.
 * Later the floor query takes the best of the format's recent fills and scales it by a rate from
 * the remote configuration. Database errors end here as log lines, so callers see a default
 * instead. `DataLayer` itself holds no state.
 */
#include "mediation/storage/data_layer.hpp"

#include <stdexcept>
#include <utility>

#include "mediation/config/kx_remote_config.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/storage/database_handler.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/logging.hpp"

namespace vialto::admux {
namespace {

constexpr int kRecentFills = 20;
constexpr double kDefaultBidsRate = 0.9;

// Never throws a `std::exception`: a value that can't be fetched or converted gives the default
// rate.
double RemoteRate(const char* key) {
    try {
        const double rate = KXRemoteConfig::GetValue(key).DoubleValue();
        // Zero, negative and NaN rates all fail this test and become 0.9. There is no upper limit,
        // so a rate of 1.2 puts the floor above the best fill.
        return rate > 0 ? rate : kDefaultBidsRate;
    } catch (const std::exception&) {
        return kDefaultBidsRate;
    }
}

double DynamicBidsRate(AdFormat adFormat) {
    switch (adFormat) {
        case AdFormat::Banner:
            return RemoteRate(KXRemoteConfig::kKeyMaxDynamicBidsRate4Banner);
        case AdFormat::Interstitial:
            return RemoteRate(KXRemoteConfig::kKeyMaxDynamicBidsRate4Interstitial);
        case AdFormat::Reward:
            return RemoteRate(KXRemoteConfig::kKeyMaxDynamicBidsRate4Reward);
        case AdFormat::UnKnown:
            break;
    }
    // An unknown format has no rate of its own, and its value is left unscaled.
    return 1;
}

}  // namespace

const DataLayer& DataLayer::GetInstance() {
    static constexpr DataLayer kInstance;
    return kInstance;
}

// The record is taken by value so that it lives in the coroutine while the insert waits for the
// database to open. Only `DbError` is caught; anything else fails the task.
Task<> DataLayer::SaveAdFillRecord(AdFillRecord record) const {
    try {
        co_await DatabaseHandler::GetInstance().InsertAsync(std::move(record));
    } catch (const nimbra::DbError& error) {
        L::W(error.what());
    }
}

Task<double> DataLayer::FindHighestValueAdFillRecordFromRecent20Async(AdFormat adFormat) const {
    double highest = 0;
    try {
        highest = co_await DatabaseHandler::GetInstance().FindHighestValueAdFillRecordFromRecentNAsync(adFormat,
                                                                                                       kRecentFills);
    } catch (const nimbra::DbError& error) {
        // `highest` is still 0 here, so a failed query looks the same as an empty history.
        L::W(error.what());
    }
    // With a best fill of 2.0 and a rate of 0.9 the floor is 1.8. Only positive values are scaled,
    // so -1 for a store that didn't open reaches the caller intact.
    co_return highest > 0 ? highest* DynamicBidsRate(adFormat) : highest;
}

void AdLifecycle::In::OnAdLoaded(const IMediationAd& ad) {
    // A duplicate would enter the history twice and push an older fill out of the 20 that the
    // floor looks at.
    if (ad.IsDuplicateAd()) return;
    const RequestParameter& request = *ad.ReqParam();
    // The task isn't awaited, so the load learns nothing of the outcome. `id` stays unset because
    // the database assigns it.
    DataLayer::GetInstance().SaveAdFillRecord({.key = request.requestKey,
                                               .adFormat = request.adFormat,
                                               .placementId = request.placementId,
                                               .platform = ad.AdParam().GetPlatform(),
                                               .unitId = ad.AdParam().SdkUnitId(),
                                               .value = ad.GetValue(),
                                               .timestamp = GameTime::GetTimestamps()});
}

}  // namespace vialto::admux
