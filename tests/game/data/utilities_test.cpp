/*
 * Checks the small helpers that other game code builds on, from the singleton base and the event
 * bus to logging, experiments and delays. The fixture stands in for the device: tests start a
 * phone, join an experiment group and then read the log, the analytics or the journal. Delays and
 * timeouts move on as the tests run frames, so a check between two runs sees what is due by then.
 */
#include <gmock/gmock.h>

#include "base/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/ui/ui_rect.hpp"
#include "framework/vibrate/vibration_module.hpp"
#include "framework/vibrate/vibration_settings.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/delay_util.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/experiment_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/screen_utils.hpp"
#include "game/data/ui_event_handler.hpp"
#include "localization/global_state.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using nimbra::ExperimentGroup;
using test::RunFor;
using test::RunFrames;
using testing::ElementsAre;
using testing::ThrowsMessage;
using Utilities = test::GameDataTest;

// Fails on its first construction and asks for itself during the second. Instance therefore has to
// hand out the address of an object whose constructor is still running, which a function-local
// static could not do: entering its initialisation again is undefined.
class Fickle final : public Singleton<Fickle> {
public:
    static inline int attempts = 0;
    Fickle* seenWhileStarting = nullptr;

private:
    friend Singleton;
    Fickle() {
        if (++attempts == 1) throw std::runtime_error("not yet");
        seenWhileStarting = &Instance();
    }
};

TEST(Singleton, IsMadeOnceEvenIfReenteredAndRetriesAfterAFailure) {
    EXPECT_THROW(Fickle::Instance(), std::runtime_error);
    EXPECT_EQ(Fickle::Instance().seenWhileStarting, &Fickle::Instance());
    // One failed and one finished construction; the call from inside the constructor did not start
    // a third.
    EXPECT_EQ(Fickle::attempts, 2);
}

TEST_F(Utilities, TheBusCallsListenersInOrderAndKeepsAnEventToOneType) {
    UIEventHandler& bus = UIEventHandler::Instance();
    constexpr UIEventID kId = UIEventID::OnCoinUpdate;
    std::vector<int> heard;
    Subscription first = bus.Register<int>(kId, [&](int coins) { heard.push_back(coins); });
    // Detached, so the listener stays on the bus after the temporary subscription is gone.
    bus.Register<int>(kId, [&](int coins) { heard.push_back(-coins); }).Detach();

    EXPECT_THAT([&] { (void)bus.Register(kId, [] {}); },
                ThrowsMessage<std::logic_error>(
                    "在事件OnCoinUpdate中尝试添加的委托类型不同[<EventCallback<int>>!=<EventCallback>]"));
    EXPECT_THAT([&] { bus.PostEvent(kId); },
                ThrowsMessage<std::logic_error>("在事件OnCoinUpdate中尝试触发的委托类型错误"));
    bus.PostEvent(kId, 1);
    bus.Unregister(first);
    bus.PostEvent(kId, 2);
    // With its listeners gone, the event is no longer tied to a type, so the text posted below is
    // no error.
    bus.UnregisterAll(kId);
    bus.PostEvent(kId, 3);
    bus.PostEvent(kId, "without listeners any type will do");
    EXPECT_THAT(heard, ElementsAre(1, -1, -2));
}

TEST_F(Utilities, ADebugPackageLogsByCategoryInParts) {
    StartPhone("{}", test::Package::Debug);
    // One unit short of the limit. é adds one UTF-16 unit and still fits; the emoji adds two, so
    // it moves whole into a second part instead of being cut in half.
    const std::string part(LogUtils::kMaxLogLength - 1, 'x');
    LogUtils::AdLog("shown");
    LogUtils::Exp11V7Log("group", "tag");
    LogUtils::GameLog(part + "é");
    LogUtils::GameLog(part + "😺", "tag");

    EXPECT_THAT(GameLog(), ElementsAre("[Advertisement]shown", "[Exp10_dda_v7]<tag>: group", "[Game]" + part + "é",
                                       "[Game]Part1:<tag>" + part, "[Game]Part2:<tag>😺"));
}

TEST_F(Utilities, AStorePackageLogsOnlyWarnings) {
    LogUtils::GameLog("hidden");
    LogUtils::LogWarning("shown", "tag");
    EXPECT_THAT(GameLog(), ElementsAre("[Warning]<tag>: shown"));

    // Each call moves on to the next state and returns it. Of the four, only Close turns the log
    // off.
    for (const std::string state : {"Close", "NoTrace", "FullTrace", "Normal"}) {
        EXPECT_EQ(LogUtils::SwitchLogState(), state);
        EXPECT_EQ(Log::IsEnabled(), state != "Close");
    }
}

TEST_F(Utilities, AnalyticsLeaveOutFacebookButHandlersSeeTheWholeApp) {
    std::vector<std::pair<std::string, bool>> seen;
    Subscription handler = AnalysisManager::AddSendEvent(
        [&](const nimbra::EventInfo& event) { seen.emplace_back(event.eventName, event.isSensitivity); });
    AnalysisManager::SendNormalEvent("normal");
    AnalysisManager::SendSensitivityEvent("sensitive");
    // Sent past AnalysisManager, and the handler still hears of it.
    Analytics().SendEvent("lib_own", false, {});
    AnalysisManager::RemoveSendEvent(handler);
    AnalysisManager::SendNormalEvent("late");

    EXPECT_THAT(seen,
                ElementsAre(std::pair("normal", false), std::pair("sensitive", true), std::pair("lib_own", false)));
    EXPECT_TRUE(Analytics().filter(nimbra::Platform::Firebase));
    EXPECT_FALSE(Analytics().filter(nimbra::Platform::Facebook));
}

TEST_F(Utilities, AnExperimentAsksUntilItHasAGroupAndThenKeepsIt) {
    BaseExperiment& experiment = ExperimentManager::Exp11();
    EXPECT_FALSE(experiment.IsExpA());
    EXPECT_EQ(experiment.GetExpGroup(), "");

    JoinExperiment("exp_dda_v7", ExperimentGroup::F);
    // Group F counts as A here. The group is then kept, so joining B afterwards has no effect.
    EXPECT_TRUE(experiment.IsExpA());
    JoinExperiment("exp_dda_v7", ExperimentGroup::B);
    EXPECT_FALSE(experiment.IsExpB());

    JoinExperiment("exp_level_6", ExperimentGroup::D);
    EXPECT_TRUE(ExperimentManager::Exp6().IsExpD());
}

TEST_F(Utilities, EachLanguageIsListedUnderItsOwnName) {
    for (const auto language : localization::LocaleConfig::Supports) {
        localization::GlobalState::Instance().SetLocaleLanguage(language);
        EXPECT_EQ(LanguageSettings::GetLocalContent("language_list"),
                  LanguageSettings::GetLocaleLanguageDescription(language));
    }
    EXPECT_EQ(LanguageSettings::GetLocalContent("No_Such_Key"), "");
    // The game's code for Korean is kr and not the ISO 639 code ko. Swedish gets the English code.
    EXPECT_EQ(LanguageSettings::GetLocaleLanguageCode(localization::LocalLanguage::Korean), "kr");
    EXPECT_EQ(LanguageSettings::GetLocaleLanguageCode(localization::LocalLanguage::Swedish), "en");
}

TEST_F(Utilities, DelaysRunTheirActionsWhenDue) {
    std::string ran;
    const auto note = [&](char name) { return [&ran, name] { ran += name; }; };
    bool isReady = false;
    std::stop_source stop;
    // A delay of 0.4 milliseconds, a wait of no frames and a condition already true run their
    // action at once, which is why abc is there before any frame.
    DelayUtil::Delay(0.0004s, note('a'));
    DelayUtil::DoDelayForFrame(0, note('b'));
    DelayUtil::DoWait([] { return true; }, note('c'));
    DelayUtil::DoDelayForFrame(2, note('e'));
    DelayUtil::DoDelayForFrame(1, note('d'));
    DelayUtil::Delay(0.4s, note('f'));
    DelayUtil::DoWait([&] { return isReady; }, note('g'));
    // The '!' actions must not run: one is stopped by its token and the other by Stop, both before
    // a frame has passed.
    DelayUtil::Delay(stop.get_token(), 0.1s, note('!'));
    DelayUtil::DoDelayForDuration(0.1s, note('!')).Stop();
    DelayUtil::Delay(0.1s, nullptr);
    stop.request_stop();
    EXPECT_EQ(ran, "abc");

    RunFrames(1);
    EXPECT_EQ(ran, "abcd");
    RunFor(0.35s);
    EXPECT_EQ(ran, "abcde");
    RunFor(0.1s);
    isReady = true;
    RunFrames(1);
    EXPECT_EQ(ran, "abcdefg");
}

Task<Seconds> TimeWaited(Task<> task) {
    const TaskTimeoutRequest request(std::move(task), 3s);
    co_await request.Wait();
    co_return request.CurrentInterval();
}

TEST_F(Utilities, ATimeOutEndsWithItsTaskOrInRealTime) {
    EXPECT_NEAR(test::Finish(TimeWaited(DelayUtil::DoDelayForDuration(1s, nullptr))).count(), 1, 0.06);
    FrameLoop::SetPaused(true);
    // While paused, the delay of one second makes no progress, but the limit of 3 seconds runs on
    // real time and ends the wait.
    EXPECT_NEAR(test::Finish(TimeWaited(DelayUtil::DoDelayForDuration(1s, nullptr))).count(), 3, 0.06);
}

TEST_F(Utilities, VibrationObeysThePlayersSwitch) {
    nimbra::VibrationSettings::LoadSettings().AndroidLevels = {
        {.Amplitudes = {130}, .Type = nimbra::AndroidVibrationType::OneShot, .Duration = 0.05f}};
    Boot<nimbra::VibrationModule>();
    // Counted after the module has booted, so that any entries made by booting are left out.
    const size_t before = Journal("vibrator").size();
    VibrateUtil::VibrateOneShot();
    GameArchive::Instance().SettingConfig().SetVibrateEnable(false);
    VibrateUtil::VibrateOneShot();
    EXPECT_EQ(Journal("vibrator").size(), before + 1);
}

TEST_F(Utilities, ATimeStampMustBeAWholeNumber) {
    EXPECT_EQ(TimeUtil::StringToUnixTimeMilliseconds(std::to_string(TimeUtil::NowToUnixTimeMilliseconds())),
              1'767'614'400'000);
    // Reading only the leading digits would give 12, so text left over has to be an error.
    EXPECT_THAT([] { TimeUtil::StringToUnixTimeMilliseconds("12.5"); },
                ThrowsMessage<std::exception>("parse time stamp error"));
}

TEST_F(Utilities, OnlyTheTopEdgeGivesWayToACutOut) {
    Screen::Set({.size = {1080, 2400}, .safeArea = {{0, 60}, {1080, 2300}}});
    UiRect& box = SceneObject::Create("Page").Add<UiRect>();
    box.SetSize({500, 1200});
    const Rect before = box.ScreenBounds();
    box.Object().Add<SafeAreaAdaption>();
    RunFrames(2);

    EXPECT_EQ(box.ScreenBounds().min, before.min);
    // The top inset is 2400 - 2300 = 100 pixels and lowers the top edge of the box by 50. The
    // bottom inset of 60 changes nothing.
    EXPECT_EQ(box.ScreenBounds().max, before.max - Vec2(0, 50));
}

}  // namespace
}  // namespace vialto::game
