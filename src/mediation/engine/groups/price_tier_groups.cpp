/*
 * Loads price tiers one at a time, judging each next step by the real value of the ad in hand
 * against the configured values of the tiers. The simple group marks its ads with how the step up
 * went. The others run in three phases: a first unit with the default as fallback, steps up, then
 * steps down for rewarded ads. These phases share the list of units already sent and the counts of
 * loaded ads, and the formats that stepped up are shared by the whole process.
 */
#include "mediation/engine/groups/price_tier_groups.hpp"

#include <algorithm>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "mediation/cache/ad_cache_holder.hpp"
#include "mediation/storage/database_handler.hpp"
#include "mediation/util/extensions.hpp"

namespace vialto::admux {
namespace {

using Impression = MaxAdImpressionType4CsMax;

/// The first entry of a unit counts, and a unit without one is worth 0.
double CsValueOf(const AdParameter& unit, const AdsGlobalConfig& config) {
    const auto entry = std::ranges::find(config.cs_id_value, unit.SdkUnitId(), &AdsGlobalConfig::CsIdValue::id);
    return entry == config.cs_id_value.end() ? 0 : entry->Value();
}

/// The last position of a unit id.
std::optional<size_t> IndexOfUnit(const std::vector<AdParameter>& units, const std::string& unitId) {
    for (size_t index = units.size(); index-- > 0;) {
        if (units[index].SdkUnitId() == unitId) return index;
    }
    return std::nullopt;
}

// A tie or a missing next keeps the ad in hand, which must not be null.
AdPtr Dearer(AdPtr inHand, AdPtr next) {
    return next && next->GetValue() > inHand->GetValue() ? next : inHand;
}

void Mark(const AdPtr& ad, Impression type) {
    ad->GetExtraData().maxAdImpressionType4CsMax = type;
}

std::set<AdFormat>& FormatsThatSteppedUp() {
    static Immortal<std::set<AdFormat>> formats;
    return *formats;
}

}  // namespace

std::optional<size_t> PriceTierGroup::FindTierAbove(size_t index, const IMediationAd& ad) const {
    // The unit at index itself isn't considered. With tiers of 10, 6 and 3 and index 2, an ad
    // worth 4 leads to unit 1, one worth 7 to unit 0, and one worth 12 to none.
    while (index-- > 0) {
        if (CsValueOf(Requests()[index], ReqParam().adsGlobalConfig) > ad.GetValue()) return index;
    }
    return std::nullopt;
}

Task<GroupResult> CsMaxRequestGroup::StartRequestGroup() {
    const AdPtr first = co_await Send(ToRequest(UnitAt(DefaultIndex())));
    if (!first) co_return GroupResult::WithFailed(MediationError::ByPlatformLoadFailed);

    const auto upward = FindTierAbove(DefaultIndex(), *first);
    if (IsCanceled() || !upward) {
        // Cancellation is named as the reason even if there was no dearer tier either.
        Mark(first, IsCanceled() ? Impression::NotUpwardBecauseTime : Impression::NotUpwardBecauseValue);
        co_return GroupResult::WithSuccess(first);
    }
    // Set before the second request starts, so the ad carries this mark while that request runs.
    // It also keeps it if the second ad loads, or if the group is cancelled without one.
    Mark(first, Impression::Upwarding);
    const AdPtr second = co_await Send(ToRequest(UnitAt(*upward)));
    if (second) {
        Mark(second, Impression::UpwardSuccess);
    } else if (!IsCanceled()) {
        Mark(first, Impression::UpwardFailure);
    }
    co_return GroupResult::WithSuccess(Dearer(first, second));
}

Task<GroupResult> BaseCsMaxV5PlusRequestGroup::StartRequestGroup() {
    AdPtr ad = co_await SendRequest(co_await FindFirstRequestAdParameter());
    // If the first unit was the default one, SendRequest gives null without asking again, and the
    // group fails.
    if (!ad) ad = co_await SendRequest(DefaultIndex());
    if (!ad) co_return GroupResult::WithFailed(MediationError::ByPlatformLoadFailed);
    if (IsCanceled()) co_return GroupResult::WithSuccess(ad);
    // The steps up come first, because the way down begins below the topmost unit sent so far.
    co_return GroupResult::WithSuccess(co_await StartDownwardTask(co_await StartUpwardTask(ad)));
}

Task<size_t> BaseCsMaxV5PlusRequestGroup::FindOptimizedAdParameter() {
    const AdFormat format = ReqParam().adFormat;
    const int recent = format == AdFormat::Reward ? 5 : 3;
    try {
        const auto records = co_await DatabaseHandler::GetInstance().QueryLatestNFillRecordWithPlatformDescAsync(
            format, recent, Platform::Applovin);
        for (const AdFillRecord& record : records) {
            // Records of units that this group doesn't have are passed over.
            if (const auto index = IndexOfUnit(Requests(), record.unitId)) co_return *index;
        }
    } catch (const std::exception& error) {
        Log::Error(fmt::format("Loading without the fill history: {}", error.what()));
    }
    co_return DefaultIndex();
}

Task<AdPtr> BaseCsMaxV5PlusRequestGroup::SendRequest(size_t index) {
    if (std::ranges::find(_requestedUnits, index) != _requestedUnits.end()) co_return nullptr;
    // Noted before the type is worked out, since RequestTypeOf counts the current unit among those
    // sent.
    _requestedUnits.push_back(index);
    AdParameter& unit = UnitAt(index);
    unit.requestType = RequestTypeOf(unit);

    AdPtr ad = co_await Send(ToRequest(unit));
    if (ad) {
        // Send returns after the other listeners have run, so the cache has had its chance to take
        // the ad. A rewarded ad that isn't in it doesn't count as loaded.
        const bool isIgnored = ReqParam().adFormat == AdFormat::Reward && !AdCacheHolder::Contains(*ad);
        ++(isIgnored ? _ignoredLoadedAds : _loadedAds);
    }
    co_return ad;
}

// For the ads log: how the group began (0 from the default unit, 1 from the history, 2 from the history in vain) and
// the steps since, or 3 and the steps down.
std::string BaseCsMaxV5PlusRequestGroup::RequestTypeOf(const AdParameter& unit) const {
    // Includes the unit now being sent. Starting from the default gives 0_0, then 0_1 for a step
    // up. If a unit from the history fails, the default after it gets 2_0 and the next step 2_1.
    const size_t sent = _requestedUnits.size();
    if (unit.downwardTimes > 0) return fmt::format("3_{}", unit.downwardTimes);
    if (_requestedUnits[0] == DefaultIndex()) return fmt::format("0_{}", sent - 1);
    if (sent >= 2 && _requestedUnits[1] == DefaultIndex()) return fmt::format("2_{}", sent - 2);
    return fmt::format("1_{}", sent - 1);
}

std::optional<size_t> BaseCsMaxV5PlusRequestGroup::FindUpwardIndex(const IMediationAd& ad) const {
    const auto own = IndexOfUnit(Requests(), ad.AdParam().SdkUnitId());
    return own ? FindTierAbove(*own, ad) : std::nullopt;
}

Task<AdPtr> BaseCsMaxV5PlusRequestGroup::StartUpwardTask(AdPtr ad) {
    for (int steps = 0; steps < _maxUpwardTimes && !IsCanceled(); ++steps) {
        const auto index = FindUpwardIndex(*ad);
        if (!index) break;
        const AdPtr dearer = Dearer(ad, co_await SendRequest(*index));
        // The same ad comes back when the tier failed, was sent before or brought nothing dearer,
        // and any of these ends the climb.
        if (dearer == ad) break;
        ad = dearer;
        OnUpwardSuccess();
    }
    co_return ad;
}

Task<AdPtr> BaseCsMaxV5PlusRequestGroup::StartDownwardTask(AdPtr ad) {
    // Two ads that count are the goal, so a successful step up may already have met it.
    if (ReqParam().adFormat != AdFormat::Reward || _loadedAds > 1) co_return ad;

    const size_t top = *Extensions::MinBy(_requestedUnits, [this](size_t index) { return Requests()[index].adStep; });
    for (size_t index = top + 1; index < Requests().size(); ++index) {
        // Must be set before sending, as the request type is built from it.
        const int downwardTimes = UnitAt(index).downwardTimes = static_cast<int>(index - top);
        const AdPtr next = co_await SendRequest(index);
        ad = Dearer(ad, next);
        // A unit that fails or was already sent never ends the descent. Say the first ad counted,
        // the next two units fail and the third gives an ignored ad: 3 - 1 is 2, so it stops with
        // one ad that counts.
        if (next && (_loadedAds > 1 || downwardTimes - _ignoredLoadedAds > 1)) break;
    }
    if (_loadedAds > 1) co_return ad;
    // The descent may have stopped short of the default unit, which gets a last try here. If it
    // was sent before, the ad in hand stays.
    co_return Dearer(ad, co_await SendRequest(DefaultIndex()));
}

CsMaxV5RequestGroup::CsMaxV5RequestGroup(BaseLogic& logic, std::vector<AdParameter> requests)
    : BaseCsMaxV5PlusRequestGroup(logic, std::move(requests), 1) {}

Task<size_t> CsMaxV5RequestGroup::FindFirstRequestAdParameter() {
    if (FormatsThatSteppedUp().contains(ReqParam().adFormat)) return FindOptimizedAdParameter();
    return CompletedTask(DefaultIndex());
}

void CsMaxV5RequestGroup::OnUpwardSuccess() {
    FormatsThatSteppedUp().insert(ReqParam().adFormat);
}

// The limit is never what ends the climb: no unit is sent twice, so it ends at the latest when the
// tiers run out.
CsMaxV7RequestGroup::CsMaxV7RequestGroup(BaseLogic& logic, std::vector<AdParameter> requests)
    : BaseCsMaxV5PlusRequestGroup(logic, std::move(requests), std::numeric_limits<int>::max()) {}

}  // namespace vialto::admux
