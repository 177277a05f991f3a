#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "mediation/config/ad_config.hpp"
#include "support/framework_test.hpp"

namespace vialto::desktop {
class DesktopAdPlugin;
}

namespace vialto::test {

class RecordedAnalysis;

admux::PlatformMedium AdUnit(admux::Platform network, std::string unitId, float ecpm = 0);
admux::MediationController AdPlacement(std::string id, admux::AdFormat format, std::vector<admux::PlatformMedium> units,
                                       admux::ConcurrentMode method = admux::ConcurrentMode::BiddingNonBidding);

/// A test of the ad library over the stand-in plug-in, in a store package unless it first calls `StartPhone`:
///
///     ScriptUnits(R"({"high": {"load": "fail"}, "low": {"delay": 2, "price": 1.5}})");
///     StartLibrary({AdPlacement("win", AdFormat::Interstitial,
///                               {AdUnit(Platform::Admob, "high", 9), AdUnit(Platform::Applovin, "low", 1)})});
///
/// docs/device.md tells what a script can say. Ads are really put up: `Press("close")` of "ui_robot.hpp" closes one.
class MediationTest : public FrameworkTest {
protected:
    struct SentEvent {
        std::string name;
        /// An object, in the order sent.
        Json parameters;
    };

    MediationTest();

    /// Starts remote configuration and an analytics package that only records. Later calls do nothing.
    void BootFramework();
    /// Leaves a configuration in the cache, as an earlier launch would.
    void CacheConfig(admux::ResponseData config) const;
    /// Starts the library, with the shipped configuration unless one is cached, and waits for its start-up to end.
    void StartLibrary();
    void StartLibrary(std::vector<admux::MediationController> placements, admux::AdsGlobalConfig global = {});

    /// Merges a JSON object into "ads.units" of the device file.
    void ScriptUnits(std::string_view units);
    static desktop::DesktopAdPlugin& Plugin();
    /// The unit ids of the plug-in's journalled calls, such as "load", "show" or "destroy", in order.
    std::vector<std::string> Units(std::string_view call) const;

    /// The analytics events sent so far.
    std::vector<SentEvent> Events() const;
    /// The parameters of those with this name.
    std::vector<Json> Events(std::string_view name) const;
    /// What the library has logged, as "tag text".
    const std::vector<std::string>& LibraryLog() const { return *_libraryLog; }

private:
    std::shared_ptr<RecordedAnalysis> _analysis;
    std::shared_ptr<std::vector<std::string>> _libraryLog = std::make_shared<std::vector<std::string>>();
    bool _booted = false;
};

}  // namespace vialto::test
