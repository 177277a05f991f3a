/*
 * Checks what the game does while it starts: drawing the player's experiment groups, carrying on
 * after a step that fails, and fetching its remote settings. Each test prepares the device or a
 * stored file before the launch, then reads the journal, the log or the files. `ChangeDevice`
 * serves in two ways: before a relaunch it sets what the next start finds, and during a run it
 * sends a live change.
 */
#include <gmock/gmock.h>

#include "framework/archive/data_client.hpp"
#include "support/play_test.hpp"

namespace vialto::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

class StartUp : public PlayTest {
protected:
    /// One parameter of each event of that name.
    std::vector<std::string> Sent(const std::string& event, const std::string& parameter) const {
        std::vector<std::string> values;
        for (const Json& line : Journal("firebase", "event")) {
            // The values must be texts, for a number would not convert to a string and would
            // throw.
            if (line["name"] == event) values.push_back(line["params"][parameter]);
        }
        return values;
    }
};

TEST_F(StartUp, APlayerIsDrawnOnceAndKeepsTheGroupsThroughAnUpdate) {
    Launch();
    Wait(1s);
    const std::vector<std::string> groups = Sent("join_exp", "current_group");
    // One group for each of three experiments, "a" or "b" by the draw, so the pattern leaves the
    // letter open.
    EXPECT_THAT(groups, ElementsAre(MatchesRegex("6[ab]"), MatchesRegex("11[ab]"), MatchesRegex("12[ab]")));
    EXPECT_EQ(Sent("exp_new_group", "exp").size(), 3U);
    EXPECT_THAT(Sent("lib_app_launch", "from"), ElementsAre("other"));
    EXPECT_EQ(Journal("permissions", "startCompat").size(), 1U);
    // A package without "--debug" keeps these lines out of its log; the debug test below expects
    // them.
    EXPECT_THAT(GameLog(), Not(HasSubstr("AndroidLog")));

    // The new seed could give other groups if they were drawn again, so equal groups speak for the
    // stored ones. The higher version makes it an update, and the notification changes where the
    // launch comes from.
    ChangeDevice(R"({"seed": 2, "app_version": "9.0.0", "app_version_code": 900,
                     "notifications": {"opened_by": {"id": 1, "channel": "Game_Channel"}}})");
    Relaunch();
    Wait(1s);
    EXPECT_EQ(Sent("join_exp", "current_group"), groups);
    EXPECT_THAT(Sent("exp_new_group", "exp"), IsEmpty());
    EXPECT_THAT(Sent("lib_app_launch", "from"), ElementsAre("local_push"));
}

TEST_F(StartUp, AStepThatFailsIsCountedAndTheGameGoesOn) {
    // A version file so nearly full that no version fits in beside what it holds: recording the launch fails.
    const std::string padding(nimbra::DataClient::kMaxFileSize - 50, 'x');
    Files::WriteAtomically(DataFolder() / "Preferences/key_version_config.prefs",
                           nimbra::DataClient::ToBytes("padding", padding));
    Launch();
    Tap("accept");
    WaitUntil("the first board", [this] { return Seen()["scene"] == "Game" && !Seen()["tubes"].empty(); });
    // Exactly one: the failure is counted, and it causes no others in later steps.
    EXPECT_EQ(Seen()["errors"], 1);
    EXPECT_THAT(GameLog(), HasSubstr("exception: file is too large!"));
    // The game is ended before its files are read, so that it is not writing them meanwhile.
    Kill();
    // The steps after the failed one were taken: the first skins were chosen.
    const auto shop =
        nimbra::DataClient::Bytes2FileHandle(Files::Read(DataFolder() / "Preferences/key_shop_config.prefs"));
    EXPECT_TRUE(shop.dataFromFile.contains("key_using_bottle"));
}

TEST_F(StartUp, ADebugPackageLogsWhatItFetchedAndTakesLiveUpdates) {
    Launch(R"({"remote_config": {"inter_cd": "5"}})", {"--debug"});
    Wait(1s);
    EXPECT_THAT(GameLog(), HasSubstr("D/AndroidLog[RemoteConfigModule]: |FirebaseService:[RemoteValue]inter_cd:5"));
    // The framework's store holds the settings of its packages, and nothing else.
    const std::string log = GameLog();
    int registered = 0;
    // Counts the registrations by searching on from just past the start of each match.
    for (size_t at = log.find("注册Settings配置："); at != std::string::npos;
         at = log.find("注册Settings配置：", at + 1))
        ++registered;
    EXPECT_EQ(registered, 11);

    // Changed while the game runs, with no relaunch. The first four calls below belong to the
    // start; the last "update" and "activate" are the answer to this change.
    ChangeDevice(R"({"remote_config": {"inter_cd": "9"}})");
    Wait(1s);
    EXPECT_THAT(FieldOf(Journal("remote_config"), "call"),
                ElementsAre("defaults", "settings", "fetch", "activate", "update", "activate"));
}

}  // namespace
}  // namespace vialto::test
