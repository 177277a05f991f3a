/*
 * Keeps one banner loaded, and on screen while it should be. Loading is a loop of single tries
 * with growing pauses, which ends once a session yields a banner. Showing and hiding only record
 * the game's wish, so they may come before the load is done. Changes of the wish, of the
 * fullscreen display state and of the load all end in SyncBannerState, which applies the
 * difference.
 */
#include "mediation/loaders/banner_loader.hpp"

#include <algorithm>
#include <utility>

#include "base/task_tools.hpp"
#include "engine/scene/wait.hpp"
#include "mediation/analytics/mediation_analytic_api.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/bridge/plugin_manager_helper.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/results.hpp"
#include "mediation/loaders/full_screen_loader.hpp"

namespace vialto::admux {
namespace {

constexpr Seconds kFirstRetryPause = 2s;
constexpr Seconds kLongestRetryPause = 64s;

}  // namespace

BannerLoader::BannerLoader(std::string placementId, AdPosition adPosition)
    : AbsAdLoader(AdFormat::Banner, std::move(placementId)), _adPosition(adPosition) {
    FullScreenLoader::OnFullscreenAdDisplayStateChanged().Subscribe(*this, [this](bool) { SyncBannerState(); });
}

void BannerLoader::Load(std::string scene) {
    Load(std::move(scene), RetrieveAdSize());
}

void BannerLoader::Load(std::string scene, AdSize adSize) {
    // A call during the loop is dropped, scene and size included, so two loops can't run at once.
    // With a banner already loaded, the loop body is skipped and only the sync runs.
    if (Mediation::Instance().IsInitialSucceed() && !_autoRetrying) TryLoadBanner(std::move(scene), adSize);
}

void BannerLoader::ShowBanner(std::string scene) {
    _meanBannerShown = true;
    if (_triggerData) {
        _triggerData->OverrideDataForBanner(std::move(scene));
    } else {
        _triggerData = std::make_shared<TriggerData>(*this, std::move(scene));
    }
    SyncBannerState();
}

void BannerLoader::HideBanner() {
    _meanBannerShown = false;
    SyncBannerState();
}

bool BannerLoader::MeanBannerShown() const {
    return _meanBannerShown && !FullScreenLoader::IsFullscreenAdDisplaying();
}

void BannerLoader::SetVerticalMargins(int top, int bottom) {
    PluginManagerHelper::SetVerticalMargins(RetrieveAdSize(), top, bottom);
}

AdSize BannerLoader::RetrieveAdSize() const {
    return Mediation::Instance().IsPadDevice() ? AdSize::LeaderBoard : AdSize::Banner;
}

Task<> BannerLoader::TryLoadBanner(std::string scene, AdSize adSize) {
    _autoRetrying = true;
    // Failed tries are followed by pauses of 2, 4, 8, 16, 32, 64 and then 64 seconds again.
    for (Seconds pause = kFirstRetryPause; !_bannerAd; pause = std::min(2 * pause, kLongestRetryPause)) {
        co_await LoadBannerSingleTime(scene, adSize);
        // Not from inside the session's callback: the load winds up first.
        co_await NextFrame();
        if (!_bannerAd) co_await DelayRealTime(pause);
    }
    _autoRetrying = false;
    SyncBannerState();
}

Task<> BannerLoader::LoadBannerSingleTime(std::string scene, AdSize adSize) {
    MediationAnalyticApi::CallLoadAdEventSingle(AdFormat::Banner);
    return FromCallback([&, loader = Handle(*this)](TaskSource<> ended) {
        const auto onRawLoaded = [loader](const std::shared_ptr<IBannerAd>& ad) {
            if (loader) loader->OnRawBannerLoaded(*ad);
        };
        const auto onResult = [loader, ended](const SessionResult& result) {
            // A session without a banner leaves null here, which keeps the loop going.
            if (loader) loader->_bannerAd = std::dynamic_pointer_cast<IBannerAd>(result.GetResult());
            ended.SetResult();
        };
        Mediation::Instance().LoadBanner(scene, PlacementId(), adSize, _adPosition, onRawLoaded, nullptr, onResult);
    });
}

void BannerLoader::OnRawBannerLoaded(const IBannerAd& ad) {
    // With no banner held yet, a raw load can't be a refresh.
    const bool isRefresh = _bannerAd && _bannerAd->ReqParam()->requestKey == ad.ReqParam()->requestKey &&
                           _bannerAd->AdParam().adStep == ad.AdParam().adStep;
    if (isRefresh) _bannerAd->ExtractDataFromPluginAd(ad.GetPluginAd());
    ZenitMediation::AdLoadedEvent(ad);
}

void BannerLoader::SyncBannerState() {
    const bool wanted = MeanBannerShown();
    // Without a banner the exchange doesn't run, so _bannerShown stays false and an early wish
    // still counts as a change once the load is done. After that, repeated calls with the same
    // wish stop here.
    if (!_bannerAd || std::exchange(_bannerShown, wanted) == wanted) return;
    wanted ? _bannerAd->Show(_triggerData) : _bannerAd->Hide();
    OnBannerVisibilityChanged.Raise(wanted);
}

}  // namespace vialto::admux
