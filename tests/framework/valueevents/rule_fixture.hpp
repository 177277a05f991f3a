/*
 * Drives a package that sends events by rules through a start whose every outside answer the test
 * controls. One fake supplies remote texts, weights, blocks and attribution, and the fetch stays
 * pending until the test settles it. Each launch discards the old package and builds a new one,
 * while the fake and the recorded analysis live as long as the test, so settings and tracked lines
 * carry over. What the rules send ends up in the recorded analysis, which is emptied as it is
 * read.
 */
#pragma once

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/format.hpp"
#include "framework/attribution/attribution.hpp"
#include "framework/remoteconfig/remote_config.hpp"
#include "framework/valueevents/remote/value_predict_records.hpp"
#include "support/framework_test.hpp"
#include "support/recorded_analysis.hpp"

namespace vialto::nimbra {

/// Every package that rules need but analytics, answering as the test sets it.
class Surroundings final : public PackageModule,
                           public IRemoteConfig,
                           public IRemoteController,
                           public IRegionalTraffic,
                           public IValuePredict,
                           public IAttribution {
public:
    using Weights = std::map<std::string, EventConfig, std::less<>>;

    std::string Id() const override { return "Surroundings"; }
    const ILogger* Logger() const override { return nullptr; }

    Event<>& ConfigChangedEvent() override { return _changed; }
    Task<FetchResult> GetFetchResultAsync(RemoteSource) override { return fetch.GetTask(); }
    ConfigValue GetValue(std::string_view key, RemoteSource) override {
        // A key that the test has not set is inserted with an empty text, so it is answered as a
        // remote value too, not as a missing one.
        return {remote[std::string(key)], ValueSource::Remote};
    }

    IValuePredict* GetValuePredict() const override { return _self; }
    IRegionalTraffic* GetRegionalTraffic() const override { return _self; }
    bool ShouldBlockCoreEvent() const override { return blockCore; }
    bool ShouldBlockUserValueEvent() const override { return blockAd; }
    bool ShouldBlockUserValueIaapEvent() const override { return blockMix; }
    bool ShouldBlockEcpmEvent() const override { return blockEcpm; }
    const IReportConfig* GetCoreEventConfig(std::string_view key) const override { return Find(coreWeights, key); }
    const IReportConfig* GetAdValueDelegate(std::string_view key) const override { return Find(adWeights, key); }
    const IReportConfig* GetMixValueDelegate(std::string_view key) const override { return Find(mixWeights, key); }

    void TrackEvent(std::string token, std::string name) override { tracked.push_back(name + " [" + token + "]"); }
    void TrackRevenue(std::string name, std::string token, double revenue, std::string currency) override {
        tracked.push_back(FormatPattern("{0} [{1}] {2} {3}", name, token, revenue, currency));
    }
    void TrackAdRevenue(const IAdRevenue& paid) override {
        // The copy outlives the caller's object. Any other kind of revenue makes the cast throw
        // std::bad_cast.
        adRevenues.push_back(dynamic_cast<const AdvertisingContext&>(paid));
    }

    TaskSource<FetchResult> fetch;
    std::map<std::string, std::string> remote;
    bool blockCore = false, blockAd = false, blockMix = false, blockEcpm = false;
    Weights coreWeights, adWeights, mixWeights;
    std::vector<std::string> tracked;
    std::vector<AdvertisingContext> adRevenues;

private:
    static const IReportConfig* Find(const Weights& weights, std::string_view key) {
        // The map's transparent comparison lets a string_view be looked up without building a
        // string.
        const auto found = weights.find(key);
        return found == weights.end() ? nullptr : &found->second;
    }

    Task<> InitAsync() override {
        SetStatus(Status::Initialized);
        co_return;
    }

    // In a const getter `this` points to a const object; this member still gives the non-const
    // pointer that the interfaces ask for.
    Surroundings* _self = this;
    Event<> _changed;
};

/// A test of one package that sends events by rules. Each `Launch` makes it anew on the same files.
template <class Package>
class RuleTest : public test::FrameworkTest {
protected:
    using Lines = std::vector<std::string>;

    // Member initialisers run before this body, so `world` and `analysis` are already registered
    // when Boot runs.
    RuleTest() { Boot<>(); }

    virtual std::unique_ptr<Package> Make() = 0;

    /// Starts the package as far as its wait for the fetch.
    void Begin() {
        package.reset();
        // The old package is already gone here; assigning Make() straight over it would build the
        // new one while the old one still existed. A new source makes the fetch pending again.
        world.fetch = {};
        package = Make();
        package->Init();
    }

    void Launch(FetchResult fetched = FetchResult::Success) {
        Begin();
        world.fetch.SetResult(fetched);
        // A failed fetch must still end in a successful start. The assertion leaves only this
        // function, so a test goes on after it fails.
        ASSERT_EQ(test::Finish(package->InitTask()), InitResult::Success);
    }

    /// The events that rules have sent since the last call.
    Lines Sent() {
        Lines lines = analysis.Lines();
        analysis.events.clear();
        // Drops the events that Send itself put in, known by their last parameter, so that only
        // those of the rules remain.
        std::erase_if(lines, [](const std::string& line) { return line.ends_with(" input=1"); });
        return lines;
    }

    /// Sends an event, and gives what rules have sent.
    Lines Send(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) analysis.SendEvent(name, false, {{"input", 1}});
        return Sent();
    }

    static void PassHours(double hours) {
        // Fractions of an hour are kept to the whole second: 0.5 moves the clock by 1800 seconds.
        test::Time().SetNow(Clock::Now() + std::chrono::duration_cast<std::chrono::seconds>(hours * 1h));
    }

    static EventConfig Weight(std::string_view json) { return EventConfig::FromDictionary(ParseJson(json)); }

    /// The start must fail, and leave nothing that gathers events.
    void ExpectAnErrorToEndTheStart() {
        Begin();
        // Checked while the fetch is pending; otherwise the last check would also pass for a
        // package that never listened.
        EXPECT_TRUE(analysis.OnSendEvent().HasListeners());
        world.fetch.SetException(std::make_exception_ptr(std::runtime_error("broken")));
        EXPECT_EQ(test::Finish(package->InitTask()), InitResult::Failure);
        EXPECT_FALSE(analysis.OnSendEvent().HasListeners());
    }

    Surroundings& world = GameContext::Register<Surroundings>();
    test::RecordedAnalysis& analysis = GameContext::Register<test::RecordedAnalysis>();
    std::unique_ptr<Package> package;
};

}  // namespace vialto::nimbra
