#pragma once

#include <memory>
#include <string>

#include "base/event.hpp"
#include "base/task.hpp"
#include "mediation/api/abs_ad_loader.hpp"

namespace vialto::admux {

class IBannerAd;

/// The banner of one placement. It is on screen whenever it has loaded, the game wants it, and no fullscreen ad is
/// up. Main thread only.
class BannerLoader : public AbsAdLoader, public Mortal {
public:
    BannerLoader(std::string placementId, AdPosition adPosition);

    /// Does nothing until the library is initialised. It then tries, at growing intervals, until it has a banner,
    /// which from there on refreshes itself.
    void Load(std::string scene);
    void Load(std::string scene, AdSize adSize);

    void ShowBanner(std::string scene);
    void HideBanner();
    /// Whether a loaded banner would be on screen.
    bool MeanBannerShown() const;

    /// In dp, for all banners of this loader's size.
    void SetVerticalMargins(int top, int bottom);

    Event<bool> OnBannerVisibilityChanged;

private:
    virtual AdSize RetrieveAdSize() const;

    Task<> TryLoadBanner(std::string scene, AdSize adSize);
    Task<> LoadBannerSingleTime(std::string scene, AdSize adSize);
    void OnRawBannerLoaded(const IBannerAd& ad);
    void SyncBannerState();

    const AdPosition _adPosition;
    std::shared_ptr<IBannerAd> _bannerAd;
    std::shared_ptr<TriggerData> _triggerData;
    bool _meanBannerShown = false;
    bool _bannerShown = false;
    bool _autoRetrying = false;
};

/// A banner of the medium rectangle's size.
class MRecLoader final : public BannerLoader {
public:
    using BannerLoader::BannerLoader;

private:
    AdSize RetrieveAdSize() const override { return AdSize::MediumRectangle; }
};

}  // namespace vialto::admux
