/*
 * Follows the consent flow from the first launch to a changed choice, and checks that the ad
 * networks start only once consent is settled. A test sets the region or connection of the device,
 * initialises the library and presses the buttons of the form. It then compares the events, the
 * stored purposes and the bits of the consent string. Purposes are written as eleven digits, 1 for
 * granted and 0 for refused.
 */
#include "base/encoding.hpp"
#include "base/task_tools.hpp"
#include "desktop/ad_plugin/desktop_ad_plugin.hpp"
#include "loader_test.hpp"
#include "mediation/api/zenit_mediation.hpp"
#include "mediation/consent/ump_controller.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "platform/services.hpp"
#include "support/ui_robot.hpp"

namespace vialto::test {
namespace {

using admux::AdPrefs;
using admux::UmpController;
using admux::ZenitMediation;

class ConsentTest : public LoaderTest {
protected:
    // The device is changed before the framework boots, so the region and connection are already
    // in force at the first consent check. The 2 s leave time for the form to appear where one is
    // needed.
    void Initialize(std::string_view device) {
        ChangeDevice(device);
        BootFramework();
        ZenitMediation::Instance().InitializeAsync(nullptr);
        RunFor(2s);
    }

    void Answer(std::string_view button) {
        Press(button);
        RunFor(1s);
    }

    static bool NetworksStarted() { return admux::Mediation::Instance().IsInitialSucceed(); }

    /// The stored consent string as binary digits.
    static std::string TcBits() {
        std::string bits;
        const std::string bytes = Base64Decode(platform::Get<platform::IAdConsent>().TcString()).value();
        // The cast keeps bytes from 0x80 up from being formatted as negative numbers where char is
        // signed. Each byte gives exactly eight digits, so a position in the text is a bit offset.
        for (const char byte : bytes) bits += fmt::format("{:08b}", static_cast<uint8_t>(byte));
        return bits;
    }

    static constexpr char kInEurope[] = R"({"consent": {"region": "eea"}})";
};

TEST_F(ConsentTest, NobodyIsAskedWhereNoConsentIsNeeded) {
    Initialize("{}");
    EXPECT_TRUE(NetworksStarted());
    EXPECT_FALSE(ZenitMediation::Instance().UmpPrivacyOptionsRequired());
    EXPECT_EQ(EventNames("UMP_"), "UMP_status_app_open UMP_status_update UMP_SDK_init");
    EXPECT_EQ(Events("UMP_status_app_open")[0], (Json{{"last_consent", -1}}));
    EXPECT_EQ(Events("UMP_status_update")[0],
              (Json{{"consent_status", 1}, {"update", "true"}, {"time_consuming", 0}, {"retry_count", 0}}));
}

TEST_F(ConsentTest, AFormClosedUnansweredBlocksAdsAndComesBackWithATrigger) {
    Initialize(kInEurope);
    Answer("close");
    EXPECT_THAT(Journal("ads", "initialize"), IsEmpty());

    RewardLoader loader("reward", false);
    // Both triggers fail at once, yet only one further form opens: the event list below has two
    // dialogs, the first of them from the launch.
    loader.Trigger("undo", Note());
    loader.Trigger("undo", Note());
    EXPECT_THAT(results, ElementsAre("ShowFailure", "ShowFailure"));
    EXPECT_EQ(Events("reward_ad_trigger")[0]["UMP_not_allowed"], "TRUE");
    Answer("accept");

    EXPECT_TRUE(NetworksStarted());
    // Closing the form unanswered sends no dialog result. The networks start after the result that
    // follows the second form.
    EXPECT_EQ(EventNames("UMP_"),
              "UMP_status_app_open UMP_status_update UMP_show_dialog UMP_status_update UMP_show_dialog "
              "UMP_dialog_result UMP_SDK_init");
    EXPECT_EQ(Events("UMP_dialog_result")[0]["retry_count"], 1);
    EXPECT_EQ(AdPrefs::GetTcfPurposeStatus(), "11111111111");
}

TEST_F(ConsentTest, AnOfflineFirstLaunchWaitsForTheNetwork) {
    Initialize(R"({"online": false})");
    RunFor(10s);
    EXPECT_FALSE(NetworksStarted());
    ChangeDevice(R"({"online": true})");
    RunFor(3s);

    EXPECT_TRUE(NetworksStarted());
    // The first update fails offline and the second succeeds by itself once the network is back,
    // within the 3 s and without a call from the game.
    const std::vector<Json> updates = Events("UMP_status_update");
    ASSERT_THAT(updates, SizeIs(2));
    EXPECT_EQ(updates[0]["update"], "false");
    EXPECT_EQ(updates[0]["error"], "The network is unreachable");
    EXPECT_EQ(updates[1]["retry_count"], 1);
}

TEST_F(ConsentTest, ChoicesAreStoredAsAConsentStringAndCanBeChanged) {
    // Bit offsets in a TCF consent string: the purposes start at 152, and the highest vendor id
    // takes 16 bits from 213.
    constexpr size_t kPurposes = 152;
    constexpr size_t kVendors = 213;
    Initialize(kInEurope);
    Answer("refuse");
    EXPECT_TRUE(NetworksStarted()) << "a refusal is an answer too";
    EXPECT_EQ(TcBits().substr(0, 6), "000010");
    EXPECT_EQ(TcBits().substr(kPurposes, 11), "00000000000");
    EXPECT_EQ(std::stoi(TcBits().substr(kVendors, 16), nullptr, 2), 0);

    ASSERT_TRUE(ZenitMediation::Instance().UmpPrivacyOptionsRequired());
    ZenitMediation::Instance().ShowUmpPrivacyOptionsForm();
    for (const char* button : {"personalisation", "partners", "confirm"}) Answer(button);
    EXPECT_EQ(AdPrefs::GetTcfPurposeStatus(), "00111100000");
    EXPECT_EQ(TcBits().substr(kPurposes, 11), "00111100000");
    // After the 16 bits of the highest vendor id come a 1-bit encoding flag, a 12-bit entry count
    // and a 1-bit range flag. The first vendor id therefore starts 30 bits further on, at 243.
    EXPECT_EQ(std::stoi(TcBits().substr(kVendors + 30, 16), nullptr, 2), 755);

    UmpController::ResetConsentInformation();
    EXPECT_FALSE(UmpController::CanRequestAds());
    EXPECT_EQ(TcBits(), "");
}

// The steps are held by pointer across the pause, so the vector has to outlive the coroutine; the
// caller passes a member of the fixture. It ends by throwing, to show that a failed update doesn't
// stop the next one.
Task<> FailSlowly(std::vector<std::string>* steps) {
    steps->push_back("begin");
    co_await Sleep(1s);
    steps->push_back("end");
    throw std::runtime_error("No consent mode");
}

TEST_F(ConsentTest, KnownConsentAnswersAtOnceAndItsUpdatesOfTheAnalyticsTakeTurns) {
    Initialize("{}");
    UmpController::SetConsentModeUpdater([this] { return FailSlowly(&results); });
    int answers = 0;
    UmpController::GatherConsent(false, [&](const auto&) { ++answers; });
    // No time has run since the call, so the answer came from the consent already known. The
    // second check makes sure that the later refresh doesn't answer again.
    EXPECT_EQ(answers, 1);
    RunFor(3s);
    EXPECT_EQ(answers, 1);
    EXPECT_THAT(Events("UMP_SDK_init"), SizeIs(1));
    // Two overlapping updates would give begin, begin, end, end.
    EXPECT_THAT(results, ElementsAre("begin", "end", "begin", "end"));
}

TEST_F(ConsentTest, TrackingNeedsEveryPurposeAndIsReportedOnce) {
    const auto toldPlugin = [] { return Plugin().Plugin_GetExtraParameter("configuration", "key_ios_att_allowed"); };
    Initialize(kInEurope);
    // These two switches grant purposes 1, 2 and 7 to 11. The four still missing are enough to
    // keep tracking off.
    for (const char* button : {"manage", "storage", "measurement", "confirm"}) Answer(button);
    UmpController::UpdateIOSAttApprovalStatus();
    EXPECT_FALSE(toldPlugin());

    UmpController::ShowPrivacyOptionsForm(nullptr);
    // Personalisation adds purposes 3 to 6, which completes the eleven. The plugin is told of the
    // change, but the event keeps the first status and isn't sent again.
    for (const char* button : {"personalisation", "confirm"}) Answer(button);
    UmpController::UpdateIOSAttApprovalStatus();
    EXPECT_TRUE(toldPlugin());
    EXPECT_THAT(Events("UMP_status_ATT_status"),
                ElementsAre(Json{{"consent_status", 3}, {"att_status", "false"}, {"purpose_status", "11000011111"}}));
}

}  // namespace
}  // namespace vialto::test
