/*
 * Runs the notifications module on a simulated phone and compares the events it raises with the
 * calls journalled by the phone. Each launch replaces the module and restarts the phone, with the
 * listeners attached before Init and the focus given last. Tests then move time forward to let
 * notifications fire, expire or arrive as push messages. What was heard and what went to analytics
 * is kept from one launch to the next within a test.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/scene/frame_loop.hpp"
#include "framework/notifications/notifications_module.hpp"
#include "support/framework_test.hpp"
#include "support/recorded_analysis.hpp"

namespace vialto::nimbra {
namespace {

using test::RunFor;
using test::RunFrames;
using testing::ElementsAre;
using testing::IsEmpty;

class NotificationsTest : public test::FrameworkTest {
protected:
    // Makes the module ask for the permission at launch, so it has to be set before the first
    // Launch.
    NotificationsTest() { NotificationsSetting::LoadSettings().AndroidSetting.authOnLaunch = true; }

    /// Starts a new package on a restarted phone, and gives it the focus.
    void Launch(std::string_view overlay = "{}") {
        _module.reset();
        // Taking the focus away first makes the later SetFocused(true) a real change for the new
        // module.
        FrameLoop::SetFocused(false);
        StartPhone(overlay);
        _module = std::make_unique<NotificationsModule>();
        Note(_module->OnReceiveNotification, "received");
        Note(_module->OnClickedNotification, "clicked");
        Note(_module->OnExpiredNotification, "expired");
        _module->Init();
        FrameLoop::SetFocused(true);
        RunFrames();
    }

    // `what` is captured as a view, so it must point to text that outlives the module, such as the
    // literals passed above.
    void Note(Event<const AppNotification&>& event, std::string_view what) {
        event.Subscribe(*_module, [this, what](const AppNotification& it) {
            _heard.push_back(
                fmt::format("{} {} {} {} {}", what, it.Source, it.Id, it.BadgeNumber.value(), it.IntentData));
        });
    }

    // An id of -1 leaves the choice to the module: after a notification with id 1 it gives "2".
    AppNotification Schedule(std::chrono::seconds fromNow, int id = -1) {
        return _module->CreateNotification("Title", "Body").BuildForAndroid(id).SendAtTime(Clock::LocalNow() + fromNow);
    }

    // Registered while the fixture is being built, so analytics is there before any module runs
    // Init.
    test::RecordedAnalysis& _analysis = GameContext::Register<test::RecordedAnalysis>();
    std::unique_ptr<NotificationsModule> _module;
    std::vector<std::string> _heard;
};

TEST_F(NotificationsTest, AScheduledNotificationIsDeliveredAtItsLocalTime) {
    Launch(R"({"utc_offset_minutes": 420})");
    NotificationBuilder builder = _module->CreateNotification("Title", "Body");
    builder.BadgeNumber(1).PutExtra("z", "a\"b").PutExtra("a", "1");
    // A repeated key throws and leaves the first value standing, as the received text below shows.
    EXPECT_THROW(builder.PutExtra("z", "again"), std::invalid_argument);
    builder.BuildForAndroid(1).SendAtTime(Clock::LocalNow() + 2s);
    EXPECT_EQ(Schedule(4s).Id, "2");
    EXPECT_THAT(Journal("notifications", "schedule").at(0)["at"].get<std::string>(),
                testing::StartsWith("2026-01-05 19:00:02"));

    // At 1.9 s the first is not yet due; 3 s more pass both the 2 s and the 4 s marks.
    RunFor(1.9s);
    EXPECT_THAT(_heard, IsEmpty());
    RunFor(3s);
    // Extras keep the order in which they were put, z before a, and quotes are escaped. Without
    // extras the data is empty, and without a badge the number reads 0.
    EXPECT_THAT(_heard, ElementsAre(R"(received Game_Channel 1 1 {"z":"a\"b","a":"1"})", "received Game_Channel 2 0 "));
    EXPECT_THAT(_module->PendingNotifications(), IsEmpty());
}

TEST_F(NotificationsTest, WithoutThePermissionItExpiresAndOnceCancelledNothingHappens) {
    Launch(R"({"permissions": {"grant": false}})");
    Schedule(1s, 7);
    Schedule(3s);
    RunFor(2s);
    // Two seconds in, the first has fired and expired, while the one due at 3 s is still pending.
    // The next two seconds pass that mark, and the journal still holds a single fire.
    _module->CancelAllPendingNotifications();
    RunFor(2s);
    EXPECT_THAT(_heard, ElementsAre("expired Game_Channel 7 0 "));
    EXPECT_EQ(Journal("notifications", "fire").size(), 1U);
}

TEST_F(NotificationsTest, ThePermissionAndTheScheduleOutliveTheProcess) {
    Launch();
    EXPECT_EQ(Journal("permissions", "request").size(), 1U);
    Schedule(1h);
    Schedule(2h + 1s);

    test::Time().Advance(2h);
    Launch();
    RunFor(2s);
    EXPECT_THAT(Journal("permissions", "request"), IsEmpty());
    EXPECT_EQ(Journal("notifications", "fire").size(), 2U);
    // Both fire, but the one due after an hour is not raised. The other falls due one second into
    // the new launch and is heard.
    EXPECT_THAT(_heard, ElementsAre("received Game_Channel 2 0 "));
}

TEST_F(NotificationsTest, TheFirstFocusTellsFirebaseWhatOpenedTheApp) {
    for (const char* channel : {"", "Game_Channel", "other_channel"}) {
        Launch(DumpJson({{"notifications", {{"opened_by", {{"id", 3}, {"channel", channel}}}}}}));
        // A second focus in the same launch must report nothing more: three launches give three
        // lines.
        FrameLoop::SetFocused(false);
        FrameLoop::SetFocused(true);
    }
    // The first channel raises no click and counts as "other". The module's own channel counts as
    // a local push, and a foreign one as "fcm".
    EXPECT_THAT(_heard, ElementsAre("clicked Game_Channel 3 0 ", "clicked other_channel 3 0 "));
    EXPECT_THAT(_analysis.Lines(),
                ElementsAre("lib_app_launch from=other item=unknown", "lib_app_launch from=local_push item=unknown",
                            "lib_app_launch from=fcm item=unknown"));
    EXPECT_TRUE(_analysis.filter(Platform::Firebase));
    EXPECT_FALSE(_analysis.filter(Platform::Facebook));
}

TEST_F(NotificationsTest, APushMessageIsRaisedOnceAtItsSecondReportOrAfterTwoSeconds) {
    Launch(R"({"push": {"token": "s3cret", "messages": [
        {"id": "twice", "title": "T", "badge": "3", "data": {"n": "1"}},
        {"id": "once", "title": "T", "badge": "x"},
        {"id": "data only", "data": {"n": "1"}},
        {"id": "twice", "title": "T", "after": 1, "data": {"n": "2"}}]}})");
    RunFor(1.5s);
    // The second report comes after 1 s and completes the first: the badge 3 is from the first,
    // the data from the second.
    EXPECT_THAT(_heard, ElementsAre(R"(received fcm twice 3 {"n":"2"})"));
    RunFor(3s);
    // "once" gets no second report, so it is raised after the wait, and its badge "x" reads as 0.
    // The message without a title is not raised at all.
    EXPECT_THAT(_heard, ElementsAre(testing::_, "received fcm once 0 {}"));

    EXPECT_EQ(Logged("Received Registration Token: "), 1);
    // Only the arrival of the token may be logged, not its text, and the journal must not show it
    // either.
    EXPECT_EQ(Logged("s3cret"), 0);
    EXPECT_NE(Journal("push", "token").at(0)["token"], "s3cret");
}

TEST_F(NotificationsTest, BackEndsThatFailOrAreOffLeaveThePackageReady) {
    // Switches off local notifications, while the fault below stops push. Neither back end is
    // called, yet the module counts as initialized.
    NotificationsSetting::LoadSettings().AndroidSetting.Enable = false;
    Launch(R"({"faults": {"firebase_app": {"mode": "fail"}}})");
    RunFor(1s);
    EXPECT_EQ(_module->CurrentStatus(), Status::Initialized);
    EXPECT_EQ(Logged("|FirebaseService:Initialize failed."), 1);
    EXPECT_THAT(Journal("push"), IsEmpty());
    EXPECT_THAT(Journal("notifications"), IsEmpty());
}

using NotificationsAloneTest = test::FrameworkTest;

TEST_F(NotificationsAloneTest, WithoutAnalyticsThePackageFailsButStillSchedules) {
    // This fixture registers no analytics, which makes Init fail.
    Boot<NotificationsModule>();
    auto& module = *GameContext::Resolve<NotificationsModule>();
    module.CreateNotification("Title", "Body").BuildForAndroid(-1).SendAtTime(Clock::LocalNow() + 1h);
    EXPECT_EQ(module.CurrentStatus(), Status::InitializeFailed);
    EXPECT_THAT(test::FieldOf(Journal("notifications"), "call"), ElementsAre("schedule"));
}

}  // namespace
}  // namespace vialto::nimbra
