/*
 * Checks the small helpers of the ad library: picking minimums, error texts, app ids, network
 * names, rounding, waits, language codes, screen measures and the log. Most are pure functions
 * checked against tables of input and result. The waits are coroutines measured in game time, and
 * the last group runs on a simulated phone whose locale, screen and session data are set before
 * the helper is asked.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/render/screen.hpp"
#include "mediation/api/ad_info.hpp"
#include "mediation/core/ad_error.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "mediation/util/app_id_parser.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/game_time.hpp"
#include "mediation/util/logging.hpp"
#include "mediation/util/network_mapping.hpp"
#include "mediation/util/unique_id_generator.hpp"
#include "mediation/util/utils2.hpp"
#include "mediation/util/waits.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

using AdUtilitiesTest = MediationTest;

TEST(AdUtilities, MinByTakesAKeyOfZeroForNoneYet) {
    // Turns the returned pointer into an index, with -1 for the null that an empty list gives.
    const auto placeOfMin = [](const std::vector<int>& keys) {
        const int* best = Extensions::MinBy(keys, std::identity());
        return best ? best - keys.data() : -1;
    };
    // The 0 beats the 5, but a best key of 0 then counts as no best at all, so the 3 after it
    // takes over.
    EXPECT_EQ(placeOfMin({5, 0, 3}), 2);
    EXPECT_EQ(placeOfMin({5, 3, 0}), 2);
    // For the same reason the second 0 replaces the first, whereas among equal keys other than 0
    // the earlier one stays, as with the two 2s below.
    EXPECT_EQ(placeOfMin({0, 0}), 1);
    EXPECT_EQ(placeOfMin({4, 2, 2, 7}), 1);
    EXPECT_EQ(placeOfMin({}), -1);
}

TEST(AdUtilities, AnErrorsEventTextNamesTheMediatedNetworkOnlyIfThatSaidSomething) {
    // The text of the object is left open so that each case can add members before the closing
    // brace.
    const auto textOf = [](const std::string& members) {
        return Extensions::ToAnalyticsErrorMessage(
            AdErrorClient(R"({"code": 3, "message": "Timeout")" + members + "}"));
    };
    // A code that is no number and a blank message both count as nothing said, so the whole part
    // after the slash is dropped. Either one alone is enough to bring it back, with the other side
    // of the underscore left empty.
    EXPECT_EQ(textOf(R"(, "mediated_network_code": "abc", "mediated_network_message": " ")"), "3_Timeout");
    EXPECT_EQ(textOf(R"(, "mediated_network_code": "abc", "mediated_network_message": "x")"), "3_Timeout/_x");
    EXPECT_EQ(textOf(R"(, "mediated_network_code": "12")"), "3_Timeout/12_");
    // The code, the underscore and the message would make 153 characters; the text is cut at 100.
    EXPECT_EQ(Extensions::ToAnalyticsErrorMessage(SimpleErrorClient(-1, std::string(150, 'x'))).size(), 100U);

    const AdError native = std::make_shared<AdErrorClient>(R"({"mediated_network_code": "12", "load_latency": "[]"})");
    // The code arrives as text and is read as a number, also when the error is wrapped in another
    // one.
    EXPECT_EQ(AdErrorClient(native).GetMediatedNetworkCode(), 12);
    EXPECT_EQ(AdErrorClient(native).GetLoadLatency(), "[]");
    // The error's own code is strict: a word there throws, while a word as the mediated network's
    // code is tolerated above.
    for (const char* junk : {"", "null", "[]", R"({"code": "x"})"}) EXPECT_THROW(AdErrorClient{junk}, JsonError);
}

TEST(AdUtilities, AppIdsAreFoundByTarget) {
    // An entry marked ":" serves any target without an entry of its own, even when it stands
    // first. Text without a mark is taken as the id itself, and blank text gives none.
    const std::tuple<const char*, Target, std::optional<std::string>> cases[] = {
        {"a-111~i-222", Target::IOS, "222"},      {":-333~a-111", Target::Android, "111"},
        {":-333~a-111", Target::IOS, "333"},      {"777", Target::IOS, "777"},
        {"i-222", Target::Android, std::nullopt}, {" ", Target::Android, std::nullopt},
    };
    for (const auto& [text, target, id] : cases) EXPECT_EQ(AppIdParser::GetAppId(target, text), id) << text;
    // The entry "a" has no dash and thus no id, which is an error and not an absent id.
    EXPECT_THROW(AppIdParser::GetAppId(Target::Android, "a~i-2"), std::out_of_range);
    // Blank ids are left out, and the others keep the order they were given in.
    EXPECT_EQ(AppIdParser::MergeAppIds({{Target::IOS, "2"}, {Target::IOS, " "}, {Target::Android, "1"}}), "i-2~a-1");
}

TEST(AdUtilities, NetworkNamesAreExactButForOneNativeSuffix) {
    // The match respects case, and one " Native" at the end is removed before the lookup. With two
    // of them a suffix remains, so the name is unknown.
    const std::pair<const char*, int> cases[] = {
        {"Google AdMob", 50002}, {"Pangle Native", 50043}, {"Pangle Native Native", -1}, {"facebook", -1}, {"", -1}};
    for (const auto& [name, id] : cases)
        EXPECT_EQ(NetworkMapping::TransformNetworkId(Platform::Applovin, "1", name), id);
    EXPECT_EQ(NetworkMapping::TransformNetworkId(Platform::Adx, "1", "Facebook"), -1);
}

TEST(AdUtilities, HalvesRoundToEvenAndIdsWrapToOne) {
    // 2500 microseconds are 2.5 ms and go down to 2, while 3.5 ms go up to 4. An eCPM of 0.0625 is
    // worth 62.5 millionths and becomes 62.
    EXPECT_EQ(GameTime::GetTimestamps(WallTime(2500us)), 2);
    EXPECT_EQ(GameTime::GetTimestamps(WallTime(3500us)), 4);
    EXPECT_EQ(AdValue::FromECpm(0.0625).value, 62);

    // Starting at the largest value makes the very next id the wrapping one. Signed overflow is
    // undefined in C++, so the generator has to catch the limit before it adds.
    UniqueIdGenerator ids(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ids.Generate(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ids.Generate(), 1);
}

template <class Wait>
Task<double> SecondsOf(Wait wait) {
    const Seconds start = Clock::GameTime();
    co_await wait;
    co_return (Clock::GameTime() - start).count();
}

TEST(AdWaits, AnIntervalWaitAsksOncePerInterval) {
    RunFrames();
    std::vector<bool> answers;
    const auto isLate = [end = Clock::GameTime() + 2500ms] { return Clock::GameTime() > end; };
    // The condition turns true after 2.5 s but is asked only at 0, 1, 2 and 3 s, so the wait takes
    // 3 s and gives four answers.
    EXPECT_NEAR(Finish(SecondsOf(WaitUntilWithInterval(isLate, 1s, [&](bool is) { answers.push_back(is); }))), 3, 0.1);
    EXPECT_THAT(answers, ElementsAre(false, false, false, true));
}

TEST(AdWaits, ACancellableWaitCountsFromItsAwait) {
    const CancellationWaitForSeconds whole(5s);
    // These two seconds pass before the wait is awaited and must not shorten it.
    RunFor(2s);
    EXPECT_NEAR(Finish(SecondsOf(whole)), 5, 0.05);

    const CancellationWaitForSeconds cut(5s);
    const Task<double> waiting = SecondsOf(cut);
    RunFor(1s);
    // The coroutine holds a copy of this wait, so the cancellation must reach copies too.
    cut.Cancel();
    EXPECT_NEAR(Finish(waiting), 1, 0.05);
}

TEST(AdWaits, AStallCountsAsAShortFrame) {
    RunFrames();
    // Stretches one frame to at least 200 ms. Three frames are then expected to take 0.15 s, or 50
    // ms each, and not the 0.6 s that three such frames would last.
    Time().Advance(200ms);
    RunFrames();
    EXPECT_NEAR(Finish(SecondsOf(WaitForFrames(3))), 0.15, 0.02);
}

TEST_F(AdUtilitiesTest, EveryLanguageHasACode) {
    // Indonesian uses the older code "in", the two Chinese variants are written differently, and
    // languages without a code of their own, such as ms and sw, fall back to "en".
    const std::pair<const char*, const char*> cases[] = {{"af_ZA", "af"},    {"id_ID", "in"},    {"vi_VN", "vi"},
                                                         {"zh_CN", "zh_CN"}, {"zh_TW", "zh-HK"}, {"hi_IN", "hi"},
                                                         {"ms_MY", "en"},    {"sw_KE", "en"}};
    for (const auto& [locale, code] : cases) {
        StartPhone(DumpJson({{"locale", locale}}));
        EXPECT_EQ(LanguageUtil::GetLanguageCode(), code) << locale;
    }
}

TEST_F(AdUtilitiesTest, ATabletSpansSixHundredDpAndItsCanvasFollowsTheHeight) {
    // 1080 pixels at 480 dpi are 1080 / 3 = 360 dp, below the limit of 600. At 3 pixels per dp, 50
    // dp make 150.
    Screen::Set({.size = {1080, 1920}, .dpi = 480});
    EXPECT_FALSE(Mediation::Instance().IsPadDevice());
    EXPECT_EQ(Utils2::Dp2CanvasDimension(50, false), 150);
    // At 160 dpi a pixel is one dp, so a width of 600 just reaches the limit. The canvas is twice
    // as high as this screen of 960, so 90 dp become 180 units.
    Screen::Set({.size = {600, 960}, .dpi = 160});
    EXPECT_TRUE(Mediation::Instance().IsPadDevice());
    EXPECT_EQ(Utils2::Dp2CanvasDimension(90, true), 180);
}

TEST_F(AdUtilitiesTest, TheLogIsSilentUntilSwitchedOnAndTriggerLinesNeedDebugMode) {
    BootFramework();
    // Has to come before the request parameters are made, because the one for "win" takes its
    // units from this data.
    Mediation::Instance().ApiImpl().SetSessionData(
        {AdPlacement("win", AdFormat::Interstitial, {AdUnit(Platform::Adx, "x"), AdUnit(Platform::Admob, "a", 1.1f)})},
        {});
    const RequestParameter known(AdFormat::Interstitial, "", "win");
    const RequestParameter unknown(AdFormat::Reward, "", "other");
    const AdParameter unit(nullptr, "test", known.controller.ad[1]);
    const AdValue paid{7, "USD"};
    const SimpleErrorClient error(MediationError::ByTimeout);
    const auto logEverything = [&] {
        // The braces must come out as they are: the message is not used as a format string.
        L::E("{0}");
        L::Do("In", "b", nullptr);
        // The 0 does not replace the unit's value, so 1.1 is logged. The ids differ on purpose:
        // "a" comes from the session data and "test" from the request.
        L::Do("In", "b", &known, &unit, 0, &paid);
        L::Do("Out", "b", &unknown, nullptr, 2.5, nullptr, &error);
        FunctionLogUtil::LogLoader("t", "m");
        // This line appears in neither list below, as forcing the log on is not the same as debug
        // mode.
        FunctionLogUtil::LogTriggerCallbackFromFocus(AdFormat::Reward, "undo");
    };
    logEverything();
    EXPECT_THAT(LibraryLog(), IsEmpty());

    MediationDebugger::SetForceShowLog(true);
    logEverything();
    EXPECT_THAT(LibraryLog(),
                ElementsAre("Mediation::e {0}", "Mediation::ads In: ==> b request param is null.",
                            "Mediation::ads In: ==> b # { Id=" + known.requestKey +
                                ", PlacementId=win, AdFormat=Interstitial, LoadMethod=1024, Step=1, Platform=Admob, "
                                "SdkAppId=app-Admob, SdkUnitId=a, ReqSdkUnitId=test, Value=1.1, "
                                "AdValue=[Value: 7, CurrencyCode: USD]. }",
                            "Mediation::ads Out: ==> b # { Id=" + unknown.requestKey +
                                ", PlacementId=other, AdFormat=Reward, Value=2.5, Error=[40001:<ByTimeout>]. }",
                            "Mediation::d AdLoader-t =>  m"));
}

}  // namespace
}  // namespace vialto::admux
