#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/text.hpp"
#include "mediation/loaders/interstitial_loader.hpp"
#include "mediation/loaders/reward_loader.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::test {

using admux::AdFormat;
using admux::InterstitialLoader;
using admux::RewardLoader;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum admux::Platform;

/// The placements "inter", "reward" and "banner", each with one unit of the same name.
class LoaderTest : public MediationTest {
protected:
    /// Returns once the app has been in front long enough for an interstitial.
    void Start(admux::Platform network = Admob) {
        StartLibrary({AdPlacement("inter", AdFormat::Interstitial, {AdUnit(network, "inter", 3)}),
                      AdPlacement("reward", AdFormat::Reward, {AdUnit(network, "reward", 5)}),
                      AdPlacement("banner", AdFormat::Banner, {AdUnit(network, "banner", 1)})});
        RunFor(7s);
    }

    template <class Loader>
    static void Fill(Loader& loader) {
        loader.Load("open_app");
        RunFor(1s);
    }

    /// A callback that adds the name of its result to `results`.
    auto Note() {
        return [this](auto result) { results.push_back(EnumName(result)); };
    }

    /// The whole second of each load of the plug-in, counted from the first.
    std::vector<long> LoadSeconds() const {
        const std::vector<Json> loads = Journal("ads", "load");
        std::vector<long> seconds;
        for (const Json& load : loads) {
            seconds.push_back(std::lround(load["time"].get<double>() - loads[0]["time"].get<double>()));
        }
        return seconds;
    }

    /// The names of the events sent that contain `part`, in order and with blanks between them.
    std::string EventNames(std::string_view part) const {
        std::vector<std::string> names;
        for (const auto& event : Events()) {
            if (event.name.find(part) != std::string::npos) names.push_back(event.name);
        }
        return Join(names, " ");
    }

    std::vector<std::string> results;
};

}  // namespace vialto::test
