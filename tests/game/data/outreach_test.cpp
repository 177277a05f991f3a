// What the game sends out of the app: reminders and the feedback mail.

#include <gmock/gmock.h>

#include "base/encoding.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/notifications/notifications_module.hpp"
#include "game/data/device_utils.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/notification_util.hpp"
#include "game/data/support_settings.hpp"
#include "localization/global_state.hpp"
#include "support/game_data_test.hpp"

namespace vialto::game {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Outreach = test::GameDataTest;

TEST_F(Outreach, RemindersFallOnTheNextOccurrenceOfEachSlot) {
    StartPhone(R"({"utc_offset_minutes": 420})");
    test::Time().SetNow(std::chrono::sys_days(2026y / 1 / 7) + 9h);  // A Wednesday, at 16:00 local time.
    localization::GlobalState::Instance().SetLocaleLanguage(localization::LocalLanguage::German);
    // Registers before the notifications module has booted, and the reminders must still be
    // scheduled once it has.
    NotificationUtil::InitNotifications();
    test::RunFrames(3);
    Boot<nimbra::NotificationsModule>();
    test::RunFrames();

    const std::vector<Json> scheduled = Journal("notifications", "schedule");
    std::vector<std::string> daysAndHours;
    // Eight characters from position 8 skip the year and month and keep the day and the time, as
    // in '11 16:00'.
    for (const std::string& time : test::FieldOf(scheduled, "at")) daysAndHours.push_back(time.substr(8, 8));
    // Slots come in weekday order from Sunday, two a day, each on its next occurrence. Wednesday's
    // 16:00 is exactly now, so it moves a week on to the 14th, while Wednesday's 20:00 is still
    // ahead on the 7th.
    ASSERT_THAT(daysAndHours,
                ElementsAre("11 16:00", "11 20:00", "12 16:00", "12 20:00", "13 16:00", "13 20:00", "14 16:00",
                            "07 20:00", "08 16:00", "08 20:00", "09 16:00", "09 20:00", "10 16:00", "10 20:00"));
    EXPECT_EQ(scheduled[7]["title"], "Kugelfieber!");
    EXPECT_THAT(test::FieldOf(scheduled, "title"), testing::Each(testing::Ne("")));
    EXPECT_THAT(test::FieldOf(scheduled, "text"), testing::Each(testing::Ne("")));
}

TEST_F(Outreach, ASecondRegistrationReplacesTheFirst) {
    Boot<nimbra::NotificationsModule>();
    NotificationUtil::InitNotifications();
    NotificationUtil::InitNotifications();
    test::Time().Advance(std::chrono::weeks(2));
    test::RunFor(2s);
    // Two registrations of 14 reminders would give 28 if the second were added to the first. Two
    // weeks have passed, so a reminder also fires just once and not weekly.
    EXPECT_EQ(Journal("notifications", "fire").size(), 14u);
}

TEST_F(Outreach, TheFeedbackMailEscapesItsSubjectAndBody) {
    // Left as it is, the & in this model name would end the body and start a bcc field in the
    // mailto address.
    StartPhone(R"({"app_id": "com.example", "app_version": "9.1", "system": {"model": "A&bcc=x@y.z"}})");
    SupportSettings::Instance().Email = "help@example.org";
    GameArchive::Instance().UserConfig().SetMaxNormalLevel(41);
    ExternalUtil::OnFeedback(0, "");

    const std::string address = Journal({}, "open").at(0)["address"];
    const std::string start = "mailto:help@example.org?subject=Vialto%20Feedback&body=";
    ASSERT_THAT(address, StartsWith(start));
    const std::string body = address.substr(start.size());
    // Escaping must cover the separators of a mailto address as well as blanks and line breaks, so
    // none of these may be left.
    EXPECT_EQ(body.find_first_of("&= \n"), std::string::npos);
    EXPECT_EQ(PercentDecode(body),
              "My problem/suggestion is:\n\n\n\n\n\nPlease don't delete the info below!\nApp id : com.example\n"
              "App version : 9.1\nUser id : " +
                  nimbra::ApplicationExtension::GetClientId().value() +
                  "\nModel : A&bcc=x@y.z\nOS version : Android OS 13 / API-33\nMaxlevel : 41");
}

}  // namespace
}  // namespace vialto::game
