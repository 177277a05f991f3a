/*
 * Stands between the bridge to one network's SDK and the requests and ads that listen. Commands go
 * down to the bridge and callbacks come back up, both through `Run`; the two queries do without
 * it. A callback gets its listeners from the subclass and tells them, and a failed load, a failed
 * show or a close then ends with `Destroy`. Callbacks can nest: a payload that can't be read, or a
 * load that can't start, becomes a call of `OnAdFailedToLoad`. `_isDestroyed` holds back later
 * commands, but not callbacks.
 */
#include "mediation/engine/clients/base_ad_client.hpp"

#include <stdexcept>

#include <fmt/format.h>

#include "base/enum_names.hpp"
#include "base/immortal.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/bridge/native_client_factory.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/request_parameter.hpp"
#include "mediation/testmode/editor_ad_client_bridge.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/unique_id_generator.hpp"

namespace vialto::admux {
namespace {

int64_t NextUniqueId() {
    static Immortal<UniqueIdGenerator> generator;
    return generator->Generate();
}

std::unique_ptr<IAdClientBridge> MakeBridge(IBridgedAdClient& client) {
    // The bridge is chosen once, in the constructor, so a later change of `UseTemplateAd` touches
    // only new clients.
    if (Mediation::UseTemplateAd()) return BaseEditorAdClientBridge::Create(client);
    return Mediation::GetNativeClientFactory().BuildAdClientBridge(client);
}

void CheckUnitId(const std::string& unitId) {
    Preconditions::CheckNotNullNotEmpty(unitId, "unitId can not be null or empty.");
}

std::string Unreadable(std::string_view what, const JsonError& error) {
    return fmt::format("unreadable {}: {}", what, error.what());
}

/// An error that can't be read is still an error, and whoever waits must hear of it.
std::shared_ptr<const AdErrorClient> ToError(const ErrorPayload& payload) {
    try {
        return std::make_shared<AdErrorClient>(payload);
    } catch (const JsonError& error) {
        return std::make_shared<AdErrorClient>(MakeError(kOtherErrorCode, Unreadable("error", error)));
    }
}

template <class Listener, class Method, class... Args>
void Tell(const std::vector<std::weak_ptr<Listener>>& listeners, Method method, const Args&... args) {
    // Each listener is locked for its call and has its own `Guard`, so one that throws doesn't
    // keep the rest from hearing.
    for (const auto& weak : listeners) {
        if (const auto listener = weak.lock()) Guard([&] { std::invoke(method, *listener, args...); });
    }
}

}  // namespace

// The bridge is the last member, so it can already read the format, platform and id while it is
// being built. It must not call back yet: the subclass isn't constructed, and `shared_from_this`
// in `Run` throws until a `shared_ptr` owns the client.
BaseAdClient::BaseAdClient(AdFormat adFormat, Platform platform)
    : _adFormat(adFormat), _platform(platform), _uniqueId(NextUniqueId()), _adClientBridge(MakeBridge(*this)) {}

BaseAdClient::~BaseAdClient() = default;

void BaseAdClient::OnInstantUpdate(const RequestParameter& reqParam, const AdParameter& adParam) {
    _loadLatencyEventHelper.OnInstantUpdate(reqParam, adParam);
    _sdkUnitMapping[adParam.reqSdkUnitId] = adParam.SdkUnitId();
    if (auto* simulated = dynamic_cast<BaseEditorAdClientBridge*>(_adClientBridge.get())) {
        simulated->ConfigParams(reqParam, adParam);
    }
}

std::string BaseAdClient::MappingSdkUnitId(const std::string& reqSdkUnitId) const {
    if (!Mediation::Instance().TestMode() || _sdkUnitMapping.empty()) return reqSdkUnitId;
    // Such a client serves one unit, so the first entry is the answer whatever id is asked for.
    if (!IsSingleAdClient()) return _sdkUnitMapping.begin()->second;
    const auto found = _sdkUnitMapping.find(reqSdkUnitId);
    return found == _sdkUnitMapping.end() ? reqSdkUnitId : found->second;
}

void BaseAdClient::Run(const std::string& unitId, const std::function<void()>& step) {
    // A listener may drop the last owner while `step` runs, and the rest of the step still uses
    // members.
    const auto self = shared_from_this();
    Guard([&] {
        CheckUnitId(unitId);
        nimbra::MainThreadSyncContext::CheckMainThreadContext();
        step();
    });
}

void BaseAdClient::Command(const std::string& unitId, void (IAdClientBridge::*command)(const std::string&)) {
    Run(unitId, [&] {
        if (!_isDestroyed) std::invoke(command, *_adClientBridge, unitId);
    });
}

void BaseAdClient::ExpectBanner(bool banner) const {
    // Throws in both directions: `ExpectBanner(false)` on a banner client stops `OnAdClosed`
    // before its watchers are taken, and `ExpectBanner(true)` stops the banner callbacks on a
    // fullscreen client.
    if (banner != (_adFormat == AdFormat::Banner)) throw std::logic_error("Do not support " + EnumName(_adFormat));
}

PluginAdPtr BaseAdClient::ToPluginAd(const AdPayload& mediationAd) const {
    // A simulated bridge hands over a finished ad. Any other payload is parsed only for a revenue
    // ad, so for the rest a malformed one can't raise `JsonError`.
    if (const auto* simulated = std::get_if<PluginAdPtr>(&mediationAd)) return *simulated;
    if (!Mediation::IsRevenueAd(_platform, _adFormat)) return EmptyPluginAd::Instance();
    return std::make_shared<RevenuePluginAd>(mediationAd);
}

// Commands

void BaseAdClient::Load(const std::string& unitId, bool asBanner, const std::function<void()>& load) {
    Run(unitId, [&] {
        ExpectBanner(asBanner);
        // Both refusals are reported as a failed load before `LoadAd` returns, so the load
        // callback must be set by then or nobody hears. A wrong format only throws into `Run` and
        // brings no load result.
        if (_isDestroyed) return OnAdFailedToLoad(unitId, SimpleErrorClient::DestroyedErrorClient());
        if (!_adClientBridge->AdClientCreated()) {
            return OnAdFailedToLoad(unitId, SimpleErrorClient::AdClientCreateFailureErrorClient());
        }
        load();
    });
}

void BaseAdClient::LoadAd(const std::string& unitId, AdSize adSize, AdPosition adPosition) {
    Load(unitId, true, [&] { _adClientBridge->LoadAd(unitId, adSize, adPosition); });
}

void BaseAdClient::LoadAd(const std::string& unitId) {
    Load(unitId, false, [&] { _adClientBridge->LoadAd(unitId); });
}

void BaseAdClient::SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    Run(unitId, [&] {
        Preconditions::CheckNotNullNotEmpty(key, "key can not be null or empty.");
        if (!_isDestroyed) _adClientBridge->SetExtraParameter(unitId, key, value);
    });
}

bool BaseAdClient::IsReady(const std::string& unitId) const {
    CheckUnitId(unitId);
    nimbra::MainThreadSyncContext::CheckMainThreadContext();
    if (_adFormat == AdFormat::Banner) throw std::logic_error("Banner not support isReady");
    return !_isDestroyed && _adClientBridge->IsReady(unitId);
}

void BaseAdClient::Show(const std::string& unitId) {
    Command(unitId, &IAdClientBridge::Show);
}

void BaseAdClient::Hide(const std::string& unitId) {
    Command(unitId, &IAdClientBridge::Hide);
}

void BaseAdClient::Destroy(const std::string& unitId) {
    Run(unitId, [&] {
        // Other units may still be in use, so a shared client stays, though `OnAdClosed` and the
        // failures call this for it all the same.
        if (IsSingleAdClient()) {
            if (Mediation::Instance().DebugMode()) L::W("SingleAdClient can not be destroy.");
        } else if (!std::exchange(_isDestroyed, true)) {
            // The flag is already set here, so a bridge that calls back with a failure from its
            // `Destroy` can't start a second one.
            _adClientBridge->Destroy(unitId);
        }
    });
}

void BaseAdClient::NotifyWin(const std::string& unitId) {
    Command(unitId, &IAdClientBridge::NotifyWin);
}

void BaseAdClient::NotifyLoss(const std::string& unitId) {
    Command(unitId, &IAdClientBridge::NotifyLoss);
}

void BaseAdClient::SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) {
    Run(unitId, [&] {
        if (!_isDestroyed) _adClientBridge->SetInterceptAdCreativeRequest(unitId, isIntercept);
    });
}

bool BaseAdClient::IsInterceptAdCreativeRequest(const std::string& unitId) const {
    CheckUnitId(unitId);
    return !_isDestroyed && _adClientBridge->IsInterceptAdCreativeRequest(unitId);
}

void BaseAdClient::NotifyLoadAdCreative(const std::string& unitId) {
    Command(unitId, &IAdClientBridge::NotifyLoadAdCreative);
}

void BaseAdClient::NotifyNotLoadAdCreative(const std::string& unitId) {
    Command(unitId, &IAdClientBridge::NotifyNotLoadAdCreative);
}

// Callbacks. One that comes after the client was destroyed still counts.

void BaseAdClient::OnAdBiddingSuccess(const std::string& unitId, const AdPayload& mediationAd) {
    Run(unitId, [&] {
        try {
            // Parsed before the listeners are taken: a banner client gives its bidding list away
            // once, and `OnAdBiddingFailure` needs it if the bid can't be read.
            const PluginAdPtr bid = ToPluginAd(mediationAd);
            Tell(TakeBiddingCallbacks(), &ILoadCallback::OnBiddingSuccess, bid);
        } catch (const JsonError& error) {
            // Both results are reported, as a failed bid alone would leave the load callback
            // waiting in the client.
            const AdError failure = MakeError(kOtherErrorCode, Unreadable("bid", error));
            OnAdBiddingFailure(unitId, failure);
            OnAdFailedToLoad(unitId, failure);
        }
    });
}

void BaseAdClient::OnAdBiddingFailure(const std::string& unitId, const ErrorPayload& errorClient) {
    Run(unitId, [&] { Tell(TakeBiddingCallbacks(), &ILoadCallback::OnBiddingFailure, AdError(ToError(errorClient))); });
}

void BaseAdClient::OnAdLoaded(const std::string& unitId, const AdPayload& mediationAd) {
    Run(unitId, [&] {
        PluginAdPtr pluginAd;
        try {
            pluginAd = ToPluginAd(mediationAd);
        } catch (const JsonError& error) {
            // Returns before `TakeLoadCallbacks`, so the list is still full when the failure takes
            // it.
            return OnAdFailedToLoad(unitId, MakeError(kOtherErrorCode, Unreadable("ad", error)));
        }
        // `TakeLoadCallbacks` also stores the ad where the client keeps one, so listeners can
        // already find it with `GetPluginAd`.
        Tell(TakeLoadCallbacks(unitId, pluginAd), &ILoadCallback::OnLoadSuccess, pluginAd);
        _loadLatencyEventHelper.OnAdLoaded(unitId, pluginAd.get());
    });
}

void BaseAdClient::OnAdFailedToLoad(const std::string& unitId, const ErrorPayload& errorClient) {
    Run(unitId, [&] {
        const auto error = ToError(errorClient);
        Tell(TakeLoadCallbacks(unitId, nullptr), &ILoadCallback::OnLoadFailed, AdError(error));
        _loadLatencyEventHelper.OnAdFailedToLoad(unitId, *error);
        Destroy(unitId);
    });
}

void BaseAdClient::OnAdFailedToShow(const std::string& unitId, const ErrorPayload& errorClient) {
    Run(unitId, [&] {
        ExpectBanner(false);
        Tell(TakeWatchers(unitId), &IMediationAdCallback::OnAdFailedToShow, AdError(ToError(errorClient)));
        Destroy(unitId);
    });
}

void BaseAdClient::OnAdImpression(const std::string& unitId) {
    Run(unitId, [&] { Tell(WatchersOf(unitId), &IMediationAdCallback::OnAdImpression); });
}

void BaseAdClient::OnAdPaid(const std::string& unitId, int64_t valueInMicros, const std::string& currencyCode,
                            const std::string& jsonExtraParams) {
    // Facebook's revenue is taken from its bid, at the impression.
    if (_platform == Platform::Facebook) return;
    Run(unitId, [&] {
        AdValue adValue{valueInMicros, currencyCode};
        const auto extraParams = ExtraParams::Parse(jsonExtraParams);
        Tell(WatchersOf(unitId), &IMediationAdCallback::OnAdPaid, adValue, extraParams);
        if (!ReportsRevenueOf(unitId)) return;
        // The event carries the configured id, whereas the watchers are found by the requested
        // one.
        ZenitMediation::AdPaidEvent(MappingSdkUnitId(unitId), _adFormat, _platform, adValue, extraParams);
    });
}

void BaseAdClient::OnAdClicked(const std::string& unitId) {
    Run(unitId, [&] { Tell(WatchersOf(unitId), &IMediationAdCallback::OnAdClicked); });
}

void BaseAdClient::OnUserEarnedReward(const std::string& unitId) {
    Run(unitId, [&] {
        ExpectBanner(false);
        // The watchers stay on the list, as the close is still to reach them.
        Tell(WatchersOf(unitId), &IMediationAdCallback::OnUserEarnedReward, Reward::KReward());
    });
}

void BaseAdClient::OnAdClosed(const std::string& unitId) {
    Run(unitId, [&] {
        ExpectBanner(false);
        // A client made for one request keeps its watchers past this, so a reward that follows the
        // close still reaches them. A shared one gives them up, and later events reach only ads
        // that started to watch since.
        Tell(TakeWatchers(unitId), &IMediationAdCallback::OnAdClosed);
        Destroy(unitId);
    });
}

void BaseAdClient::OnBannerDetailOpened(const std::string& unitId) {
    Run(unitId, [&] {
        ExpectBanner(true);
        // The watchers stay, since a banner can be opened and closed again and again.
        Tell(WatchersOf(unitId), &IMediationAdCallback::OnAdDetailOpened);
    });
}

void BaseAdClient::OnBannerDetailClosed(const std::string& unitId) {
    Run(unitId, [&] {
        ExpectBanner(true);
        Tell(WatchersOf(unitId), &IMediationAdCallback::OnAdDetailClosed);
    });
}

}  // namespace vialto::admux
