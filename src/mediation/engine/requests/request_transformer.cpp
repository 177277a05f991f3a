/*
 * Picks the request that fits an ad format and runs it against a platform's client. BaseRequest
 * holds the life cycle: Start arms the token and the time-out, registers the request as the
 * client's callback and calls RequestImpl, the one step that the subclasses fill in. The client's
 * callbacks and the token then compete to finish it, and the state lets the first one win. After
 * that a further load counts only for a banner, and only as a raw one.
 */
#include "mediation/engine/requests/request_transformer.hpp"

#include <optional>
#include <stdexcept>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/log.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "mediation/bridge/platform_client.hpp"
#include "mediation/cache/ad_cache_holder.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/engine/ads/loaded_ad.hpp"
#include "mediation/engine/clients/base_ad_client.hpp"
#include "mediation/engine/logics/base_logic.hpp"
#include "mediation/storage/data_layer.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {
namespace {

constexpr auto kTimeout = 30s;
/// A mediating network runs a whole waterfall of its own.
constexpr auto kMediationPlatformTimeout = 600s;

constexpr char kKeyApsUnitId[] = "aps_unit_id";
constexpr char kKeyFloorPrice[] = "jC7Fp";

// Keeps references to its group, its unit and the outer token, so all three must outlive it.
class BaseRequest : public IRequest, public ILoadCallback {
public:
    BaseRequest(BaseRequestGroup& group, const AdParameter& adParam, CancelToken& outerToken)
        : _group(group), _adParam(adParam), _outerToken(outerToken) {
        // The unit must have a platform client, but the ad client that it creates may be null; the
        // set-up below is then skipped.
        _client = std::static_pointer_cast<BaseAdClient>(adParam.platformClient->CreateAdClient(*ReqParam(), adParam));
        if (!_client) return;
        _client->OnInstantUpdate(*ReqParam(), adParam);
        PassApsUnits();
    }

    BaseRequestGroup& RequestGroup() const final { return _group; }
    const std::shared_ptr<RequestParameter>& ReqParam() const final { return _group.ControllerLogic().ReqParam(); }
    const AdParameter& AdParam() const final { return _adParam; }
    BaseAdClient* AdClient() const final { return _client.get(); }

    void Start() final {
        nimbra::MainThreadSyncContext::CheckMainThreadContext();
        if (_requestState != RequestState::Idle) throw std::logic_error("Request had already started!");
        _requestState = RequestState::Progressing;
        LogStep("onAdRequest");
        // Raised before anything is loaded, so that listeners can still set up the client for this
        // load.
        OnAdRequestEvent.Raise();

        // The token is stored before the callback is registered, because OnCancelled ends in
        // Complete, which disposes of it. If the outer token is cancelled already, the request may
        // finish right here, and then it must neither set a time-out nor load.
        _mergedToken.emplace(&_outerToken).Register([this] { OnCancelled(); });
        if (IsFinished()) return;
        _mergedToken->CancelAfter(Mediation::IsMediationPlatform(_adParam.GetPlatform()) ? kMediationPlatformTimeout
                                                                                         : kTimeout);
        if (_client) {
            PassFloorPrice();
            // Registered before RequestImpl, in case the client answers inside the load call. The
            // pointer shares ownership of the whole load, so whoever holds it keeps the session
            // alive.
            _client->SetLoadCallback(Unit(), Shared());
        }
        RequestImpl();
    }

    // Ends in OnCancelled, so a stopped request can still succeed with an ad that the client
    // holds.
    void Stop() final {
        nimbra::MainThreadSyncContext::CheckMainThreadContext();
        if (_mergedToken) _mergedToken->Cancel();
    }

protected:
    virtual void RequestImpl() = 0;

    const std::string& Unit() const { return _adParam.reqSdkUnitId; }

    void OnLoadFailed(const AdError& error) final {
        // The first outcome stands: a network error that arrives after the time-out is dropped
        // here.
        if (IsFinished()) return;
        if (_client) _client->StopLoad(Unit(), *this);
        _requestState = RequestState::Failure;
        LogStep("onAdFailedToLoad", nullptr, error);
        OnAdFailToLoadEvent.Raise(error);
        Complete(nullptr);
    }

private:
    enum class RequestState { Idle, Progressing, Success, Failure };

    bool IsFinished() const { return _requestState == RequestState::Success || _requestState == RequestState::Failure; }

    /// This request, as a share in the load that owns it.
    std::shared_ptr<BaseRequest> Shared() { return {_group.ControllerLogic().Load(), this}; }

    // A bid leaves the state alone, so the request still runs on to a load, a failure or the
    // time-out.
    void OnBiddingSuccess(const PluginAdPtr& pluginAd) final {
        const AdPtr bid = MakeLoadedAd(Shared(), pluginAd);
        LogStep("OnAdBiddingSuccess", bid);
        OnAdBiddingSuccessEvent.Raise(bid);
    }

    void OnBiddingFailure(const AdError& error) final {
        LogStep("OnAdBiddingFailure", nullptr, error);
        OnAdBiddingFailureEvent.Raise(error);
    }

    void OnLoadSuccess(const PluginAdPtr& pluginAd) final {
        const bool wasFinished = IsFinished();
        if (wasFinished && ReqParam()->adFormat != AdFormat::Banner) {
            // Nobody will ever show it.
            if (!_client->IsSingleAdClient()) _client->Destroy(Unit());
            return;
        }
        AdPtr ad;
        // The state is still unchanged here, so a plug-in ad that is refused takes the normal
        // failure path. For a later load of a finished banner, OnLoadFailed does nothing.
        try {
            ad = MakeLoadedAd(Shared(), pluginAd);
        } catch (const std::invalid_argument& error) {
            return OnLoadFailed(MakeError(kOtherErrorCode, error.what()));
        }
        _requestState = RequestState::Success;
        LogStep("onAdLoaded", ad);
        OnRawAdLoadedEvent.Raise(ad);
        // A banner that loads once and then twice more by itself raises the raw event three times,
        // but OnAdLoadedEvent and completion once.
        if (wasFinished) return;
        OnAdLoadedEvent.Raise(ad);
        Guard([&] { AdLifecycle::In::OnAdLoaded(*ad); });
        Complete(ad);
    }

    /// A unit that still holds an ad from an earlier load needn't go away empty-handed.
    void OnCancelled() {
        if (IsFinished()) return;
        const PluginAdPtr held = _client ? _client->GetPluginAd(Unit()) : nullptr;
        // Without a client or a held ad the cast gives null, and the client isn't touched. The
        // running load is stopped before the held ad is reported as this request's success.
        if (dynamic_cast<const IRevenuePluginAd*>(held.get()) && _client->IsReady(Unit())) {
            _client->StopLoad(Unit(), *this);
            return OnLoadSuccess(held);
        }
        OnLoadFailed(
            MakeError(_mergedToken->IsTimeout() ? MediationError::ByTimeout : MediationError::ByCancelRequested));
    }

    void Complete(const AdPtr& ad) {
        // From here on neither the time-out nor the outer token should reach the request. Both
        // ways in have checked the state, so this runs once.
        _mergedToken->Dispose();
        OnCompletedEvent.Raise(ad);
        OnCompletedEvent.Clear();
    }

    void PassApsUnits() const {
        if (_adParam.GetPlatform() != Platform::Applovin) return;
        for (const auto& entry : ReqParam()->adsGlobalConfig.applovin_2_aps_mapping) {
            // Looked up by SdkUnitId(), but set under Unit(), the id that the load call uses.
            if (entry.unit_id == _adParam.SdkUnitId())
                _client->SetExtraParameter(Unit(), kKeyApsUnitId, entry.aps_unit_id);
        }
    }

    /// With an ad in the cache already, the load can afford to be choosy.
    void PassFloorPrice() const {
        // An AppLovin interstitial in a V10 load with one cached ad and a floor of 2.5 passes 2.5
        // on; with an empty cache or a floor of 0 it passes nothing.
        const RequestParameter& request = *ReqParam();
        if (Utils2::IsCsV10Plus(request.controller.concurrent) && _adParam.GetPlatform() == Platform::Applovin &&
            request.adFormat != AdFormat::Banner && AdCacheHolder::GetInstance(request.adFormat).CachedCount() > 0 &&
            request.floorPrice > 0) {
            _client->SetExtraParameter(Unit(), kKeyFloorPrice, ToText(request.floorPrice));
        }
    }

    void LogStep(std::string_view behavior, const AdPtr& ad = nullptr, const AdError& error = nullptr) const {
        L::Do("In", behavior, ReqParam().get(), &_adParam, ad ? ad->GetValue() : 0, nullptr, error.get());
    }

    BaseRequestGroup& _group;
    const AdParameter& _adParam;
    CancelToken& _outerToken;
    std::shared_ptr<BaseAdClient> _client;
    // Empty until Start, which is how Stop knows that there is nothing to cancel.
    std::optional<RequestToken> _mergedToken;
    RequestState _requestState = RequestState::Idle;
};

class BannerRequest final : public BaseRequest {
    using BaseRequest::BaseRequest;

    void RequestImpl() override {
        // The cast throws if a banner load was given any other kind of request parameter.
        const auto& banner = dynamic_cast<const BannerRequestParameter&>(*ReqParam());
        AdClient()->LoadAd(Unit(), banner.adSize, banner.adPosition);
    }
};

class FullScreenRequest final : public BaseRequest {
    using BaseRequest::BaseRequest;

    void RequestImpl() override { AdClient()->LoadAd(Unit()); }
};

// Fails inside Start, through the same events as a network's failure, so a group needs no special
// case for it.
class EmptyRequest final : public BaseRequest {
    using BaseRequest::BaseRequest;

    void RequestImpl() override {
        OnLoadFailed(MakeError(kOtherErrorCode, fmt::format("{} {} is not support.", EnumName(ReqParam()->adFormat),
                                                            EnumName(AdParam().GetPlatform()))));
    }
};

}  // namespace

std::unique_ptr<IRequest> RequestTransformer::ToRequest(BaseRequestGroup& group, const AdParameter& adParam,
                                                        CancelToken& token) {
    switch (group.ReqParam().adFormat) {
        case AdFormat::Banner:
            return std::make_unique<BannerRequest>(group, adParam, token);
        case AdFormat::Interstitial:
        case AdFormat::Reward:
            return std::make_unique<FullScreenRequest>(group, adParam, token);
        case AdFormat::UnKnown:
            break;
    }
    // Also reached by a value outside the enum, so the caller gets a request in every case and
    // never null.
    return std::make_unique<EmptyRequest>(group, adParam, token);
}

}  // namespace vialto::admux
