#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "mediation/api/ad_types.hpp"
#include "mediation/api/local_extra_params.hpp"

namespace vialto::admux {

/// What every loader has: a placement, and the game's context for the ad events.
class AbsAdLoader {
public:
    virtual ~AbsAdLoader() = default;

    AdFormat Format() const { return _adFormat; }
    const std::string& PlacementId() const { return _placementId; }
    /// For the game to fill before a trigger.
    LocalExtraParams& GetLocalExtraParams() { return *_localExtraParams; }

protected:
    AbsAdLoader(AdFormat adFormat, std::string placementId)
        : _adFormat(adFormat), _placementId(std::move(placementId)) {}

private:
    friend struct TriggerData;

    AdFormat _adFormat;
    std::string _placementId;
    std::shared_ptr<LocalExtraParams> _localExtraParams = std::make_shared<LocalExtraParams>();
};

struct TriggerParams {
    /// Lets an interstitial show right after the app has come back to the front.
    bool ignoreBackgroundTriggerCheck = false;
};

/// One request of the game to show an ad. It may outlive its loader, so it copies what it needs of it.
struct TriggerData {
    TriggerData(const AbsAdLoader& adLoader, std::string triggerScene, TriggerParams params = {});

    /// A banner keeps one record and renews it for each show.
    void OverrideDataForBanner(std::string triggerScene);

    AdFormat adFormat;
    std::string placementId;
    /// A `GameTime` stamp.
    int64_t triggerTime;
    std::string scene;
    TriggerParams triggerParams;
    /// As it was at the trigger for a fullscreen ad; the loader's own for a banner, so that later changes show.
    std::shared_ptr<const LocalExtraParams> localExtraParams;
};

}  // namespace vialto::admux
