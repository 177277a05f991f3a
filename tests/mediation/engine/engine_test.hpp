#pragma once

#include <gmock/gmock.h>

#include "base/text.hpp"
#include "mediation/cache/ad_cache_holder.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_ad.hpp"
#include "mediation/core/results.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::test {

using admux::AdFormat;
using admux::ConcurrentMode;
using enum admux::Platform;
using Units = std::vector<admux::PlatformMedium>;

/// Loads from one placement, as a loader would.
class EngineTest : public MediationTest {
protected:
    static constexpr char kPlacement[] = "place";

    /// AdMob units "u0", "u1", …, dearest first.
    static test::Units Tiers(int count) {
        test::Units units;
        for (int i = 0; i < count; ++i)
            units.push_back(AdUnit(Admob, fmt::format("u{}", i), static_cast<float>(count - i)));
        return units;
    }

    /// AppLovin units "A" to "D", priced 16, 8, 4 and not at all.
    static test::Units PriceTiers() {
        return {AdUnit(Applovin, "A"), AdUnit(Applovin, "B"), AdUnit(Applovin, "C"), AdUnit(Applovin, "D")};
    }

    void Configure(ConcurrentMode method, test::Units units, AdFormat format = AdFormat::Interstitial,
                   bool adx = false) {
        _format = format;
        StartLibrary(
            {AdPlacement(kPlacement, format, std::move(units), method)},
            {.cs_id_value = {{"A", "16"}, {"B", "8"}, {"C", "4"}, {"C", "0"}}, .adx_switch = adx ? "on" : "off"});
    }

    /// Runs a load to its end; its ads go into the cache. Gives the winner's unit, or the error's code.
    std::string Load() {
        _start = Clock::RealTime();
        _earlierLoads = Journal("ads", "load").size();
        std::optional<std::string> outcome;
        const auto onLoaded = [this](const std::shared_ptr<admux::IFullScreenAd>& ad) { Cache().Put(ad); };
        const auto onResult = [&](const admux::SessionResult& result) {
            outcome = result.Success() ? result.GetResult()->AdParam().SdkUnitId()
                                       : std::to_string(result.GetError()->GetCode());
        };
        if (_format == AdFormat::Reward) {
            admux::Mediation::Instance().LoadReward("scene", kPlacement, onLoaded, onResult);
        } else {
            admux::Mediation::Instance().LoadInterstitial("scene", kPlacement, onLoaded, onResult);
        }
        EXPECT_TRUE(RunUntil([&] { return outcome.has_value(); }, 100s));
        return outcome.value_or("no result");
    }

    /// Whole seconds since the last load began.
    long Elapsed() const { return std::lround((Clock::RealTime() - _start).count()); }

    /// The units that the last load asked for, each with the second at which it did if `timed`.
    std::string Asked(bool timed = false) const {
        std::vector<std::string> asked;
        for (const Json& line : Journal("ads", "load")) {
            const long second = std::lround(line["time"].get<double>() - _start.count());
            asked.push_back(line["unit"].get<std::string>() + (timed ? fmt::format("@{}", second) : ""));
        }
        return Join({asked.begin() + static_cast<ptrdiff_t>(_earlierLoads), asked.end()}, " ");
    }

    admux::AdCacheHolder& Cache() const { return admux::AdCacheHolder::GetInstance(_format); }

private:
    AdFormat _format = AdFormat::Interstitial;
    Seconds _start{};
    size_t _earlierLoads = 0;
};

}  // namespace vialto::test
