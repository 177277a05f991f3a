/*
 * Wraps a filled request and its native ad in the object that the rest of the engine shows, prices
 * and listens to. Commands go down to the request's client, addressed by unit id, and the client's
 * callbacks come back up and are raised again as the ad's own events. `MakeLoadedAd` picks the
 * banner or fullscreen kind by the request's format and decides whether the ad listens at once.
 * With a shared client, listening begins at `Show` and ends at `Dispose`, while the native ad
 * itself stays with the client.
 */
#include "mediation/engine/ads/loaded_ad.hpp"

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/immortal.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/api/abs_ad_loader.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/engine/ads/ad_rules.hpp"
#include "mediation/engine/clients/base_ad_client.hpp"
#include "mediation/engine/requests/request.hpp"
#include "mediation/util/game_time.hpp"

namespace vialto::admux {
namespace {

constexpr char kKeyShowScene[] = "show_scene";
constexpr char kKeyCustomData[] = "custom_data";
// Half an hour, in the milliseconds that `GameTime` timestamps are compared in.
constexpr int64_t kCacheInvalidateTimeInMillSeconds = 1'800'000;

/// What banners and fullscreen ads have in common. An ad with a client of its own watches it from the start; one
/// whose client is shared watches only from its show, so that it doesn't hear the show of another.
template <class Interface>
class MediationAd : public Interface,
                    public IMediationAdCallback,
                    public std::enable_shared_from_this<MediationAd<Interface>> {
public:
    // `_request` must stay declared before `_isDuplicateAd`, because the duplicate check reads the
    // request and the ad unit through it. The check records the ad, so it runs once, here, and its
    // answer is kept. If it throws for a missing id, no ad is made.
    MediationAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd)
        : _request(std::move(request)),
          _isDuplicateAd(DuplicateAdProcessor::IsDuplicateAd(*ReqParam(), AdParam(), pluginAd.get())) {
        ExtractDataFromPluginAd(std::move(pluginAd));
    }

    // Does nothing while the ad is already watching, so `Show` may call it each time. It can't be
    // called from the constructor, because `weak_from_this` is empty until a `shared_ptr` owns the
    // ad. The client is handed a weak pointer, which by itself doesn't keep the ad alive.
    void StartWatching() {
        if (!std::exchange(_watched, true)) Client().StartWatch(Unit(), this->weak_from_this());
    }

    IRequest& Request() const final { return *_request; }
    const std::shared_ptr<RequestParameter>& ReqParam() const final { return _request->ReqParam(); }
    const AdParameter& AdParam() const final { return _request->AdParam(); }
    const PluginAdPtr& GetPluginAd() const final { return _pluginAd; }
    ExtraData& GetExtraData() final { return _extraData; }
    const ExtraData& GetExtraData() const final { return _extraData; }
    const TriggerData* GetTriggerData() const final { return _triggerData.get(); }
    double GetValue() const final { return _value; }
    bool IsDuplicateAd() const final { return _isDuplicateAd; }
    bool IsWinner() const final { return _isWinner; }
    // The client is asked by unit id, so two ads that share a client and a unit ask the very same
    // question.
    bool IsReady() const final { return Client().IsReady(Unit()); }
    int64_t GetCreatedTime() const final { return _createdTime; }
    int64_t GetCallShowTime() const final { return _callShowTime.value_or(0); }

    // Only tells whether the ad is too old and changes nothing. An ad created at 1,000,000 counts
    // as stale from 2,800,000 on, the limit included.
    bool Invalidate() const final {
        return GameTime::GetTimestamps() - _createdTime >= kCacheInvalidateTimeInMillSeconds;
    }

    // May be called again to replace the native ad, and the value then follows the new one. The
    // network fields are filled only for a mediating platform, where the ad really comes from some
    // other network. When the method returns early, they keep what they held before.
    void ExtractDataFromPluginAd(PluginAdPtr pluginAd) final {
        _pluginAd = std::move(pluginAd);
        _value = AdValueTransformer::Transform(_pluginAd.get(), AdParam());
        const auto* revenueAd = dynamic_cast<const RevenuePluginAd*>(_pluginAd.get());
        if (!revenueAd || !Mediation::IsMediationPlatform(Network())) return;
        _extraData.networkId = std::to_string(revenueAd->GetNetworkId(Network()));
        _extraData.networkName = revenueAd->GetNetworkName();
        _extraData.networkPlacement = revenueAd->GetNetworkPlacement();
    }

    // Winning is final: passing false changes nothing, and winning twice raises the event once.
    // The flag is set before the event, so handlers already see a winner.
    void SetIsWinner(bool winner) final {
        if (winner && !std::exchange(_isWinner, true)) _onWinner.Raise();
    }

    void Show(std::shared_ptr<const TriggerData> triggerData) final {
        nimbra::MainThreadSyncContext::CheckMainThreadContext();
        // Keeps the ad alive to the end of the call, even if a handler drops the last other
        // reference to it.
        const auto self = this->shared_from_this();
        _triggerData = std::move(triggerData);
        // Only the first show sets the time and raises these events. The trigger data is stored
        // above them so that handlers can read it. A repeated show replaces the trigger data but
        // keeps the first time.
        if (!_callShowTime) {
            _callShowTime = GameTime::GetTimestamps();
            BeforeFirstShow();
            _onCallShowMethod.Raise();
        }
        BeforeEveryShow();
        // Must come before the client's `Show`, or an ad of a shared client could miss the
        // callbacks of its own show.
        StartWatching();
        Client().Show(Unit());
    }

    // A client of the ad's own is destroyed with its unit. A shared one may still serve other ads,
    // so this ad merely stops listening. Clearing `_watched` lets a later `Show` register again.
    void Dispose() final {
        if (!Client().IsSingleAdClient()) return Destroy();
        Client().StopWatch(Unit(), *this);
        _watched = false;
    }

    void Destroy() final { Client().Destroy(Unit()); }

    bool IsInterceptAdCreativeRequest() const final { return IsBid() && Client().IsInterceptAdCreativeRequest(Unit()); }

    void NotifyLoadAdCreative(RequestFacebookCreativeReason reason) final {
        if (!IsBid()) return;
        // Listeners hear the reason before the client is told to load the creative.
        _onBiddingCreativeRequest.Raise(reason);
        Client().NotifyLoadAdCreative(Unit());
    }

    void NotifyNotLoadAdCreative() final {
        if (IsBid()) Client().NotifyNotLoadAdCreative(Unit());
    }

    void NotifyWin(const std::string& unitId) final {
        if (IsBid()) Client().NotifyWin(unitId);
    }

    void NotifyLoss(const std::string& unitId) final {
        if (IsBid()) Client().NotifyLoss(unitId);
    }

    std::string ToString() const final {
        return fmt::format("_adClient: {}, AdParam: {}, _value: {}", Client().UniqueId(), AdParam().ToString(),
                           ToText(_value));
    }

    std::string ToSimpleString() const final {
        return fmt::format("RequestKey: {},AdFormat: {} {}, _value: {}", ReqParam()->requestKey,
                           EnumName(ReqParam()->adFormat), AdParam().ToSimpleString(), ToText(_value));
    }

    Event<>& OnWinnerEvent() final { return _onWinner; }
    Event<>& OnCallShowMethodEvent() final { return _onCallShowMethod; }
    Event<RequestFacebookCreativeReason>& OnBiddingCreativeRequestEvent() final { return _onBiddingCreativeRequest; }
    Event<const AdValue&, const std::optional<ExtraParams>&>& OnAdPaidEvent() final { return _onAdPaid; }
    Event<>& OnAdImpressionEvent() final { return _onAdImpression; }
    Event<>& OnAdClickedEvent() final { return _onAdClicked; }

protected:
    virtual void BeforeFirstShow() {}
    virtual void BeforeEveryShow() = 0;

    BaseAdClient& Client() const { return *_request->AdClient(); }
    const std::string& Unit() const { return AdParam().reqSdkUnitId; }
    Platform Network() const { return AdParam().GetPlatform(); }

private:
    // Gates the creative and the win or loss notices, so for the other networks those calls do
    // nothing and `IsInterceptAdCreativeRequest` gives false.
    bool IsBid() const { return Network() == Platform::Facebook; }

    void OnAdImpression() final { _onAdImpression.Raise(); }
    void OnAdClicked() final { _onAdClicked.Raise(); }
    void OnAdPaid(const AdValue& adValue, const std::optional<ExtraParams>& extraParams) final {
        _onAdPaid.Raise(adValue, extraParams);
    }

    const std::shared_ptr<IRequest> _request;
    const bool _isDuplicateAd;
    const int64_t _createdTime = GameTime::GetTimestamps();
    PluginAdPtr _pluginAd;
    ExtraData _extraData;
    double _value = 0;
    // Empty until the first show, which is how `Show` recognises it. `GetCallShowTime` gives 0
    // until then.
    std::optional<int64_t> _callShowTime;
    std::shared_ptr<const TriggerData> _triggerData;
    bool _isWinner = false;
    bool _watched = false;

    Event<> _onWinner;
    Event<> _onCallShowMethod;
    Event<RequestFacebookCreativeReason> _onBiddingCreativeRequest;
    Event<const AdValue&, const std::optional<ExtraParams>&> _onAdPaid;
    Event<> _onAdImpression;
    Event<> _onAdClicked;
};

class FullScreenAd final : public MediationAd<IFullScreenAd> {
public:
    using MediationAd::MediationAd;

    // A fullscreen ad ignores the request to hide.
    void Hide() override {}

    Event<const AdError&>& OnAdFailedToShowEvent() override { return _onAdFailedToShow; }
    Event<>& OnAdClosedEvent() override { return _onAdClosed; }
    Event<const Reward&>& OnUserEarnedRewardEvent() override { return _onUserEarnedReward; }

private:
    // Passes the scene and the custom data to AppLovin. They belong to the trigger of this show,
    // so they are set again each time, and before the client's `Show`. Without trigger data
    // nothing is set, and the unit keeps what an earlier show gave it.
    void BeforeEveryShow() override {
        const TriggerData* trigger = GetTriggerData();
        if (Network() != Platform::Applovin || !trigger) return;
        Client().SetExtraParameter(Unit(), kKeyShowScene, trigger->scene);
        Client().SetExtraParameter(Unit(), kKeyCustomData,
                                   ApplovinPlatformClient::GetMaxCustomData(*trigger->localExtraParams));
    }

    void OnAdFailedToShow(const AdError& error) override { _onAdFailedToShow.Raise(error); }
    void OnUserEarnedReward(const Reward& reward) override { _onUserEarnedReward.Raise(reward); }
    void OnAdClosed() override { _onAdClosed.Raise(); }

    Event<const AdError&> _onAdFailedToShow;
    Event<> _onAdClosed;
    Event<const Reward&> _onUserEarnedReward;
};

class BannerAd final : public MediationAd<IBannerAd> {
public:
    using MediationAd::MediationAd;

    void Hide() override { Client().Hide(Unit()); }

    Event<>& OnAdDetailOpenedEvent() override { return _onAdDetailOpened; }
    Event<>& OnAdDetailClosedEvent() override { return _onAdDetailClosed; }

private:
    // A banner's first show raises both shared events, this one first and then `OnEveryShow`. The
    // ad's own call-show event comes between them. Later shows raise `OnEveryShow` alone.
    void BeforeFirstShow() override { BannerShowEvents::Instance().OnFirstShow.Raise(*this); }
    void BeforeEveryShow() override { BannerShowEvents::Instance().OnEveryShow.Raise(*this); }

    void OnAdDetailOpened() override { _onAdDetailOpened.Raise(); }
    void OnAdDetailClosed() override { _onAdDetailClosed.Raise(); }

    Event<> _onAdDetailOpened;
    Event<> _onAdDetailClosed;
};

template <class Ad>
std::shared_ptr<IMediationAd> Make(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd) {
    const auto ad = std::make_shared<Ad>(std::move(request), std::move(pluginAd));
    // Done after `make_shared`, once the ad has an owner and can give out weak pointers. An ad
    // with a shared client is left unwatched until its show.
    if (!ad->Request().AdClient()->IsSingleAdClient()) ad->StartWatching();
    return ad;
}

}  // namespace

std::shared_ptr<IMediationAd> MakeLoadedAd(std::shared_ptr<IRequest> request, PluginAdPtr pluginAd) {
    // The format is read in a statement of its own, before `request` is moved into the call. Every
    // format other than a banner becomes a fullscreen ad.
    const auto make = request->ReqParam()->adFormat == AdFormat::Banner ? Make<BannerAd> : Make<FullScreenAd>;
    return make(std::move(request), std::move(pluginAd));
}

// One instance serves the whole process, so a listener hears the shows of all banners without
// holding any of them.
BannerShowEvents& BannerShowEvents::Instance() {
    static Immortal<BannerShowEvents> events;
    return *events;
}

}  // namespace vialto::admux
