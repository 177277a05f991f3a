/*
 * Checks how paid impressions become value events and eCPM events, and what of that survives a new
 * launch. A test puts rule texts into the fake remote configuration, launches, raises impressions
 * and compares the recorded lines, including their order. Launching again on the same files shows
 * which sums, waiting values and reported thresholds were stored.
 */
#include <fmt/format.h>

#include "base/random.hpp"
#include "framework/valueevents/uservalue/user_value_event_reporter.hpp"
#include "rule_fixture.hpp"

namespace vialto::nimbra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using uservalue::AdFormat;

// Each of these two keys is both where a collector's rules are read and the `source` that its
// events carry.
constexpr char kAdKey[] = "user_value_event_config";
constexpr char kMixKey[] = "user_value_iaap_config";
constexpr int kNetwork = 50002;

class UserValueTest : public RuleTest<UserValueEventReporter> {
protected:
    std::unique_ptr<UserValueEventReporter> Make() override {
        return std::make_unique<UserValueEventReporter>(
            [this](PaidImpressionListener listener) { return paid.Subscribe(std::move(listener)); });
    }

    /// One rule, which sends "V" at each dollar. `more` is further members, each after a comma.
    static std::string Rule(std::string_view more = "") {
        // Doubled braces are literal ones to fmt. When `more` names value_threshold again, the
        // tests count on the later value replacing the 1.
        return fmt::format(R"([{{"event_name": "V", "value_threshold": 1{}}}])", more);
    }

    void LaunchWith(std::string_view more) {
        world.remote[kAdKey] = Rule(more);
        Launch();
    }

    static std::string Line(double value, std::string_view source = kAdKey) {
        return fmt::format("V currency=USD value={} source={}", value, source);
    }

    Lines Pay(double dollars, AdFormat format = AdFormat::Banner) {
        // Rounding keeps a product that falls just short of a whole micro from losing one.
        paid.Raise(
            {.adFormat = static_cast<int>(format), .networkId = kNetwork, .micros = std::llround(dollars * 1e6)});
        return Sent();
    }

    Event<const PaidImpression&> paid;
};

// The advertising rule sums 0.5 and 0.75 to 1.25, sends that and starts again from zero: the next
// 0.75 sends nothing, and 4 more make 4.75.
TEST_F(UserValueTest, RevenueAddsUpAcrossLaunchesAndTheEventCarriesTheSum) {
    world.remote[kMixKey] = Rule(R"(, "single_event": true, "value_rate": 0.5, "multi_shots_rate": 2)");
    LaunchWith(R"(, "adjust_key": "tok")");
    EXPECT_THAT(Pay(0.5), IsEmpty());
    Launch();
    EXPECT_THAT(Pay(0.75), ElementsAre(Line(1.25)));
    // The other rule halves revenue: 0.5 + 0.75 + 0.75 = 2 gives 1, which reaches the threshold
    // and is sent twice for its two shots.
    EXPECT_THAT(Pay(0.75), ElementsAre(Line(1, kMixKey), Line(1, kMixKey)));
    EXPECT_THAT(world.tracked, ElementsAre("V [tok] 1.25 USD", "V [] 1 USD", "V [] 1 USD"));
    // Half of 4 would pass the second rule's threshold again, but a single event is not repeated.
    EXPECT_THAT(Pay(4), ElementsAre(Line(4.75)));
}

TEST_F(UserValueTest, WhichRevenueCountsIsTheSameUnderFetchedAndStoredRules) {
    const std::pair<const char*, size_t> cases[] = {
        {"", 1},
        {R"(, "target_platforms": [])", 0},
        {R"(, "target_platforms": [50001])", 0},
        {R"(, "target_platforms": [50001, 50002])", 1},
        {R"(, "value_begin": 3)", 0},
        {R"(, "value_end": 1)", 0},
        {R"(, "value_begin": 2, "value_end": 2)", 1},
        {R"(, "value_threshold": -1)", 0},
        {R"(, "event_group": [{"event_name": "V"}])", 0},
    };
    Launch();
    // At hour 2 a begin of 3 is still ahead and an end of 1 is past, while 2 to 2 counts, since
    // both bounds are inclusive.
    PassHours(2);
    for (const auto& [more, events] : cases) {
        LaunchWith(more);
        EXPECT_EQ(Pay(1), Lines(events, Line(1))) << more;
        // With no remote text and a failed fetch, the rules can come only from what the previous
        // launch stored.
        world.remote.clear();
        Launch(FetchResult::Failure);
        EXPECT_EQ(Pay(1), Lines(events, Line(1))) << more;
    }
}

TEST_F(UserValueTest, EachCollectorHasItsOwnWeightsAndBlock) {
    world.remote[kMixKey] = Rule();
    world.adWeights["V"] = Weight(R"({"value_rate": 3})");
    world.mixWeights["V"] = Weight(R"({"multi_shots_rate": 2})");
    world.blockMix = true;
    LaunchWith("");
    EXPECT_THAT(Pay(1), ElementsAre(Line(3)));

    // The dollar paid while this collector was blocked is not in its later event, which carries 1
    // and not 2. Attribution gets both payments whatever is blocked.
    std::swap(world.blockAd, world.blockMix);
    Launch();
    EXPECT_THAT(Pay(1), ElementsAre(Line(1, kMixKey), Line(1, kMixKey)));
    EXPECT_THAT(world.adRevenues, SizeIs(2));
}

TEST_F(UserValueTest, ValuesWaitForTheActivationWhichAnEventOfTheStartIsNot) {
    world.remote[kAdKey] = Rule(R"(, "activate_event_name": "go")");
    Begin();
    // The fetch is still pending. If this counted as the activation, the next payment would be
    // sent at once.
    Send("go");
    world.fetch.SetResult(FetchResult::Success);
    EXPECT_THAT(Pay(1), IsEmpty());
    Pay(2);
    Launch();
    EXPECT_THAT(Send("go"), ElementsAre(Line(1), Line(2)));
    // The activation is stored as well, so a later value goes out without another "go".
    Launch();
    EXPECT_THAT(Pay(3), ElementsAre(Line(3)));
}

TEST_F(UserValueTest, ValuesWaitForTheGroupUntilTheNextMinute) {
    world.remote[kAdKey] = Rule(R"(, "event_group": [{"event_name": "win", "send_threshold": 3}])");
    Begin();
    // Unlike an activation, events of the start count for a group: without them the two wins after
    // the next launch would not reach 3.
    Send("win", 2);
    world.fetch.SetResult(FetchResult::Success);
    EXPECT_THAT(Pay(1), IsEmpty());
    Launch();
    EXPECT_THAT(Send("win", 2), IsEmpty());
    test::RunFor(61s);
    EXPECT_THAT(Sent(), ElementsAre("V win=3 currency=USD value=1 source=user_value_event_config"));
    Launch();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(UserValueTest, AtMost256ValuesWaitForTheWindowAndNoneIsSentAfterIt) {
    LaunchWith(R"(, "time_limit_begin": 24, "time_limit": 48, "multi_shots_rate": 100)");
    // Three payments of 100 shots each make 300 values, more than the list holds.
    for (int i = 0; i < 3; ++i) EXPECT_THAT(Pay(1), IsEmpty());
    PassHours(24);
    // A block at the opening of the window holds the values back but does not discard them.
    world.blockAd = true;
    Launch();
    EXPECT_THAT(Sent(), IsEmpty());
    world.blockAd = false;
    Launch();
    EXPECT_THAT(Sent(), SizeIs(256));

    // Now 49 hours have passed, beyond the limit of 48.
    PassHours(25);
    EXPECT_THAT(Pay(1), IsEmpty());
    Launch();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(UserValueTest, AnEventThatComesBackAsAnActivationSendsNoValueTwice) {
    world.remote[kAdKey] = R"([{"event_name": "V", "value_threshold": 1, "time_limit_begin": 1},
                               {"event_name": "W", "value_threshold": 1, "activate_event_name": "V"}])";
    Launch();
    Pay(1);
    Pay(2);
    PassHours(1);
    test::RunFor(61s);
    // Sending the first V activates W, whose two waiting values go out before the second V. The
    // nested sending must neither repeat nor lose a value.
    EXPECT_THAT(Sent(), ElementsAre(Line(1), StartsWith("W currency=USD value=1"), StartsWith("W currency=USD value=2"),
                                    Line(2)));
}

TEST_F(UserValueTest, AnEmptyOrMalformedTextLeavesNoRules) {
    for (const char* text : {"", "[{", "{}", R"([{"value_end": "x"}])", R"([{"value_rate": 1e300}])"}) {
        // A good rule is stored first, so each bad text has to displace it and not merely find
        // nothing.
        LaunchWith("");
        world.remote[kAdKey] = world.remote["ecpm_event_config"] = text;
        Launch();
        EXPECT_THAT(Pay(1), IsEmpty()) << text;
        world.remote.clear();
    }
    // The empty text is no error for either reader. "{}" is an error only for the rules, which
    // must be a list, hence 4 against 3.
    EXPECT_EQ(Logged("Error [UserValueEventReporter] user_value_event_config"), 4);
    EXPECT_EQ(Logged("Error [UserValueEventReporter] eCPM"), 3);
}

TEST_F(UserValueTest, AnErrorEndsTheStartAndItsWaitingList) {
    ExpectAnErrorToEndTheStart();
    EXPECT_FALSE(paid.HasListeners());
}

TEST_F(UserValueTest, EveryImpressionOfAKnownFormatGoesToAttribution) {
    LaunchWith(R"(, "value_threshold": 0)");
    paid.Raise({2, 50026, kNetwork, 6500, "EUR", "Network", "unit", "win"});
    const AdvertisingContext context = world.adRevenues.at(0);
    EXPECT_EQ(context.Source, MediationNetworkType::TradPlus);
    // The expected amount is the same float product; the literal 0.0065 might round differently.
    EXPECT_EQ(context.RevenueAmount, 6500 * 1e-6f);
    EXPECT_EQ(Join({context.RevenueCurrency, context.RevenueNetworkName, context.RevenueUnit, context.Placement,
                    context.AdType},
                   " "),
              "EUR Network unit win Reward");
    EXPECT_THAT(Sent(), SizeIs(1));

    EXPECT_THAT(Pay(-1), IsEmpty());
    EXPECT_THAT(Pay(0), ElementsAre(Line(0)));
    test::ExpectBoundaryExceptions(1);
    EXPECT_THAT(Pay(1, static_cast<AdFormat>(-1)), IsEmpty());
    // The first impression, the negative one and the zero one; the unknown format adds none.
    EXPECT_THAT(world.adRevenues, SizeIs(3));
}

TEST_F(UserValueTest, EachEcpmThresholdIsReportedOnceByTheFirstImpressionAboveIt) {
    world.remote["ecpm_event_config"] = R"({"ecpm_threshold": [2, 0.5, 0.5, 0.05], "rewarded_ecpm_threshold": [0.125],
                                            "interstitial_ecpm_threshold": [1], "banner_ecpm_threshold": [4]})";
    world.blockEcpm = true;
    Launch(FetchResult::Failure);
    EXPECT_THAT(Pay(9), IsEmpty());
    world.blockEcpm = false;
    // A threshold must be exceeded, so 2 does not report 2, and the repeated 0.5 reports once. The
    // blocked payment of 9 used up no threshold.
    EXPECT_THAT(Pay(2, AdFormat::Reward), ElementsAre("ecpm_exceed_0_5 value=2", "ecpm_exceed_0_05 value=2",
                                                      "rewarded_ecpm_exceed_0_125 value=2"));
    Launch();
    EXPECT_THAT(Pay(2, AdFormat::Reward), IsEmpty());
    EXPECT_THAT(Pay(2, AdFormat::Interstitial), ElementsAre("interstitial_ecpm_exceed_1 value=2"));
    EXPECT_THAT(Pay(8), ElementsAre("ecpm_exceed_2 value=8", "banner_ecpm_exceed_4 value=8"));
    EXPECT_THAT(world.tracked, IsEmpty());
}

TEST_F(UserValueTest, AnInternalBuildDrawsTheRevenueForEcpmOnly) {
    StartPhone(R"({"app_id": "com.vialto.inner"})");
    // The payment of 0 exceeds no threshold itself. The drawn 0.50 passes 0.5 but not 0.6, while
    // the value event keeps the real 0.
    Random::Use([] { return 0.5; });
    world.remote["ecpm_event_config"] = R"({"ecpm_threshold": [0.5, 0.6]})";
    LaunchWith(R"(, "value_threshold": 0)");
    EXPECT_THAT(Pay(0), ElementsAre(Line(0), StartsWith("ecpm_exceed_0_5 value=0.50")));
}

}  // namespace
}  // namespace vialto::nimbra
