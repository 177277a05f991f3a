/*
 * Sends commands through the bridge between the native side and the library, as calls, as life
 * cycle changes and from the device file, and checks replies, journal entries and analytics
 * events. A refused command gives no reply at all, which differs from an empty reply. A bad event
 * list is handled by mode: normally it is reported as an event, in test mode the exception reaches
 * the sender.
 */
#include <gmock/gmock.h>

#include "base/encoding.hpp"
#include "mediation/bridge/command_bridge.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/testmode/mediation_debugger.hpp"
#include "mediation/util/logging.hpp"
#include "support/frames.hpp"
#include "support/journal_reader.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class CommandsTest : public MediationTest {
protected:
    static CommandBridge::Reply Execute(const std::string& command) {
        return CommandBridge::ExecuteCmdFromNative(command);
    }

    static std::string EventsCommand(std::string_view events) {
        // The JSON must be encoded, as a bare '&' or '#' inside it would cut the query short.
        return "kx://cmd/send_analysis_events?events=" + PercentEncode(events);
    }
};

// The first entry is good and the second has an unknown type, 7, which shows whether a list is
// sent in part.
constexpr char kSecondEventIsBad[] = R"([{"n": "good"}, {"n": "bad", "p": [{"k": "x", "v": 1, "t": 7}]}])";

TEST_F(CommandsTest, OnlyOurOwnAddressesAreObeyed) {
    EXPECT_EQ(Execute("loopback"), "loopback");
    EXPECT_EQ(Execute(""), "");
    for (const char* command : {"show_log", "http://cmd/show_log", "kx://other/show_log", "kx://cmd/show_log/more",
                                "kx://cmd/cs_level_indexes", "kx://cmd"}) {
        EXPECT_EQ(Execute(command), std::nullopt) << command;
    }
    EXPECT_FALSE(L::ShowLog());
    // Scheme and host are matched in any case, and a query or fragment that the command doesn't
    // use is ignored.
    Execute("KX://CMD/show_log?why#now");
    EXPECT_TRUE(L::ShowLog());
    EXPECT_FALSE(Mediation::Instance().DebugMode());
}

TEST_F(CommandsTest, TheNativeSideReportsLeavingAndReturningButNotTheLaunch) {
    const auto commands = [&] { return FieldOf(Journal("ads", "command"), "command"); };
    StartLibrary();
    EXPECT_THAT(commands(), IsEmpty());

    ThePhone().lifeCycle.SetMinimised(true);
    // Coming back is reported only because the app had left: the start above sent no command.
    ThePhone().lifeCycle.SetMinimised(false);
    EXPECT_THAT(commands(), ElementsAre("kx://cmd/app_paused", "kx://cmd/app_resumed"));

    EXPECT_EQ(Mediation::GetCommandBridge().SendCmdToNative("loopback"), "loopback");
    EXPECT_EQ(Mediation::GetCommandBridge().SendCmdToApp("loopback"), "loopback");
    // A bridge made on its own, apart from the one that Mediation holds, gives this command no
    // reply.
    EXPECT_EQ(CommandBridge().SendCmdToApp("kx://cmd/read_mediation_config"), std::nullopt);
}

TEST_F(CommandsTest, TheDeviceFileInjectsEachCommandOnce) {
    StartPhone(R"({"ads": {"commands": [{"command": "kx://cmd/change_ad_monitor_mode?type=5", "after": 2}]}})");
    StartLibrary();
    EXPECT_THAT(Journal("ads", "command"), IsEmpty());
    RunFor(2s);
    // The changed file repeats the first command and adds another. The repeat must not run again,
    // so the journal ends with two entries.
    ChangeDevice(R"({"ads": {"commands": [{"command": "kx://cmd/change_ad_monitor_mode?type=5", "after": 2},
                                          {"command": "loopback"}]}})");
    RunFor(3s);

    const std::vector<Json> sent = Journal("ads", "command");
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0]["error"], "Please check kx://cmd/change_ad_monitor_mode?type=5 for type.");
    EXPECT_EQ(sent[1]["reply"], "loopback");
    // The refused type leaves the mode as it was.
    EXPECT_EQ(AdMonitorHelper::GetAdMonitorMode(), AdMonitorMode::None);
}

TEST_F(CommandsTest, NativeEventsKeepTheirTypes) {
    BootFramework();
    Execute(EventsCommand(R"([{"n": "bare", "p": null}, {"n": "full", "p": [{"k": "i", "v": "5", "t": 1},
        {"k": "d", "v": "2.5", "t": 2}, {"k": "s", "v": 7, "t": 0}, {"k": "none", "v": null, "t": 0},
        {"k": "signs", "v": "a&b=c+d", "t": 0}]}])"));
    EXPECT_THAT(Events("bare"), ElementsAre(Json::object()));
    // The number in "t" sets the type: 1 makes "5" an integer, 2 makes "2.5" a real, and 0 makes
    // text even of 7 and null. The signs in the last value survive the encoding.
    EXPECT_EQ(DumpJson(Events("full").at(0)), R"({"i":5,"d":2.5,"s":"7","none":"null","signs":"a&b=c+d"})");
}

TEST_F(CommandsTest, OneBadEntryFailsTheWholeListAndIsReported) {
    BootFramework();
    const std::string command = EventsCommand(kSecondEventIsBad);
    Execute(command);
    Execute(EventsCommand(R"([{"n": "bad", "p": [{"k": "x", "v": "abc", "t": 1}]}])"));
    Execute("kx://cmd/send_analysis_events");

    const std::vector<Json> reports = Events("lib_temp_kx_native_event_exception");
    ASSERT_EQ(reports.size(), 3U);
    // Three commands make three reports and nothing else, so the good entry ahead of the bad one
    // was not sent either.
    EXPECT_EQ(Events().size(), 3U);
    EXPECT_EQ(reports[0].size(), 8U);
    EXPECT_EQ(reports[0]["raw_command_start"], command.substr(20, 80));
    EXPECT_EQ(reports[0]["raw_command_end"], command.substr(command.size() - 100));
    EXPECT_EQ(reports[0]["outer_exception_message"], "_type : 7");
    // This command is shorter than the 100 characters kept, so it is reported whole.
    EXPECT_EQ(reports[2]["raw_command_end"], "kx://cmd/send_analysis_events");
    // A start beyond the end gives an empty string, where a plain substr would throw.
    EXPECT_EQ(CommandBridge::GetRange("too short", 20, 100), "");
}

TEST_F(CommandsTest, InTestModeABadListGoesBackToTheSender) {
    StartPhone("{}", Package::Debug);
    BootFramework();
    EXPECT_THROW(Execute(EventsCommand(kSecondEventIsBad)), std::invalid_argument);
    // Neither the good entry nor a report is sent: the exception takes the report's place.
    EXPECT_THAT(Events(), IsEmpty());
}

}  // namespace
}  // namespace vialto::admux
