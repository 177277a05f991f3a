/*
 * Follows analytics events from the game to Firebase, Facebook and the game's own SQLite log,
 * across first and later launches, refusal, damaged files and failing services. The journals of
 * the SDKs cover the current launch, while the log in the data folder keeps the events of earlier
 * launches too. The game therefore has to quit before the log is read, and counts taken from it
 * span launches. FinishStarting has to be told whether the policy page will ask, since the answer
 * is remembered.
 */
#include <gmock/gmock.h>

#include <map>

#include "framework/archive/sqlite_database.hpp"
#include "support/play_test.hpp"

namespace vialto::test {
namespace {

using namespace testing;
using testing::Contains;

class Analytics : public PlayTest {
protected:
    /// Goes on until the first level can be played.
    void FinishStarting(bool isAsked) {
        // A launch after an answer, be it consent or refusal, does not ask again, and a tap on
        // accept would then find no button.
        if (isAsked) Tap("accept");
        WaitUntil("the first level", [this] { return Seen()["state"] == "Waiting"; }, 60s);
    }

    std::vector<std::string> Events(std::string_view sdk) const { return FieldOf(Journal(sdk, "event"), "name"); }

    /// The last value that Firebase got of each.
    std::map<std::string, Json> Properties() const {
        std::map<std::string, Json> properties;
        // The journal is in the order of the calls, so a later value replaces an earlier one.
        for (const Json& line : Journal("firebase", "property")) properties[line["name"]] = line["value"];
        return properties;
    }

    std::vector<std::string> JoinedGroups() const {
        std::vector<std::string> groups;
        for (const Json& line : Journal("firebase", "event")) {
            if (line["name"] == "join_exp") groups.push_back(line["params"]["current_group"]);
        }
        return groups;
    }

    /// The event log of all launches so far. The game must have quit.
    std::vector<std::string> EventLog() const {
        nimbra::SqliteDatabase log(DataFolder() / "SQLite3/lib_event_log.db");
        std::vector<std::string> names;
        for (const auto& row : log.Query("SELECT EventName FROM LogModel").rows)
            names.push_back(nimbra::db::AsText(row[0]));
        return names;
    }
};

TEST_F(Analytics, AFirstLaunchReportsTheInstallAndTheSecondOnlyTheDay) {
    const std::vector<std::string> onlyOnce = {"lib_first_open_game", "lib_user_identified", "privacy_agree",
                                               "exp_new_group"};
    Launch();
    FinishStarting(true);
    Quit();
    const std::vector<std::string> firstEvents = Events("firebase");
    const std::vector<std::string> groups = JoinedGroups();
    // Not const, because operator[] is used below. A property that was never sent comes out as a
    // null Json and fails its comparison.
    auto first = Properties();
    EXPECT_THAT(firstEvents, AllOf(IsSupersetOf(onlyOnce), Contains("lib_ppeula_requessuccess")));
    EXPECT_THAT(Events("facebook"), IsSupersetOf(onlyOnce));
    EXPECT_THAT(EventLog(), IsSupersetOf(firstEvents));
    // One group for each of the experiments 6, 11 and 12, in either half: 6a, 11b and 12a would
    // do.
    EXPECT_THAT(groups, UnorderedElementsAre(MatchesRegex("6[ab]"), MatchesRegex("11[ab]"), MatchesRegex("12[ab]")));
    for (const std::string& group : groups) EXPECT_THAT(first["game_model"].dump(), HasSubstr(group));
    EXPECT_EQ(first["activedays"], "1");
    EXPECT_EQ(first["installDays"], "0");
    // Only the leading digits are fixed, which leaves the rest to the moment of the launch.
    EXPECT_THAT(first["lib_first_open_timestamp"].get<std::string>(), StartsWith("17676144"));

    // Another seed would let a new draw come out differently, so equal groups below mean that the
    // stored ones were used.
    ChangeDevice(R"({"seed": 2})");
    // 25 hours are more than one whole day, so installDays goes from 0 to 1 and activedays from 1
    // to 2.
    Relaunch(25h);
    FinishStarting(false);
    Quit();
    auto second = Properties();
    EXPECT_THAT(Events("firebase"), Each(Not(AnyOfArray(onlyOnce))));
    EXPECT_EQ(JoinedGroups(), groups);
    EXPECT_EQ(second["activedays"], "2");
    EXPECT_EQ(second["installDays"], "1");
    EXPECT_EQ(second["lib_first_open_timestamp"], first["lib_first_open_timestamp"]);
    EXPECT_EQ(second["game_model"], first["game_model"]);
    // The log holds both launches: the first opening once, the successful request once per launch.
    EXPECT_THAT(EventLog(),
                AllOf(Contains("lib_first_open_game").Times(1), Contains("lib_ppeula_requessuccess").Times(2)));
}

TEST_F(Analytics, ARefusalOnThePolicyPageHoldsAtTheNextLaunch) {
    Launch();
    Tap("link_02");
    WaitUntil("the policy", [this] { return Shows("sends nothing off this computer"); });
    EXPECT_FALSE(HasButton("accept"));
    Tap("refuse");
    // Refusing leads back to the first page. Accept is not tapped there, so the next launch has
    // only the refusal to go by.
    WaitForButton("accept");
    EXPECT_THAT(Events("firebase"), Contains("privacy_decline"));

    Relaunch();
    FinishStarting(false);
}

TEST_F(Analytics, DamagedRecordsDoNotStopTheStart) {
    Launch();
    FinishStarting(true);
    Quit();
    // Makes sure that this file exists, so that the loop below damages it too.
    Files::WriteAtomically(DataFolder() / "ObjectFiles/NativeEventBackups.backups", "");
    for (const char* folder : {"ObjectFiles", "Preferences", "SQLite3"}) {
        // The text is neither complete JSON nor valid UTF-8. The space after \xFF matters, since
        // the d of "damaged" would otherwise be read as part of the escape.
        for (const Path& file : Files::System().List(DataFolder() / folder))
            Files::System().Write(file, "[{\"\xFF damaged");
    }
    ChangeDevice(R"({"remote_config": {"experiments_distribution": "[{", "inter_cd": "soon"}})");

    Relaunch(25h);
    // The stored consent is lost with the damaged files, so the policy page asks again.
    FinishStarting(true);
    EXPECT_THAT(GameLog(), AllOf(HasSubstr("Deserialize failed:"), HasSubstr("lib_event_log.db was set aside")));
    Quit();
    // The event comes from this launch and shows that a new log has replaced the one set aside.
    EXPECT_THAT(EventLog(), Contains("privacy_agree"));
}

class AnalyticsInTrouble : public Analytics, public WithParamInterface<const char*> {};

TEST_P(AnalyticsInTrouble, TheGameStartsAndTheEventLogIsKept) {
    Launch(GetParam());
    FinishStarting(true);
    Quit();
    // The three experiments are joined without any answer from a server, and only the event of a
    // successful request is missing.
    EXPECT_THAT(EventLog(), AllOf(Contains("lib_first_open_game"), Contains("privacy_agree"),
                                  Contains("join_exp").Times(3), Not(Contains("lib_ppeula_requessuccess"))));
}

INSTANTIATE_TEST_SUITE_P(, AnalyticsInTrouble,
                         Values(R"({"online": false})", R"({"faults": {"*": {"mode": "fail"}}})",
                                R"({"faults": {"*": {"mode": "silent"}}})"));

}  // namespace
}  // namespace vialto::test
