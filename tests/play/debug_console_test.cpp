/*
 * Drives the debug overlay and both consoles as a tester would: forcing an experiment group,
 * filtering the log, reading settings and jumping between levels. The overlay and the consoles
 * show only when the launch gets their options, and the overlay has to be opened before its
 * commands can be tapped. Results are read from the screen, from the events of the current launch,
 * or from the stored preferences. Moves are made with the zero-based tube numbers that HintShown
 * takes from the toast.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/service_keys.hpp"
#include "base/text.hpp"
#include "framework/archive/data_client.hpp"
#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

class DebugPlayTest : public LevelTest {
protected:
    /// From invisible, the second tap opens the overlay's commands.
    void OpenOverlay() {
        Tap("debug");
        Tap("debug");
    }

    void Enter(const std::string& field, const std::string& text) {
        Tap(field);
        Send("type " + text);
        Wait(0.1s);
    }

    /// Answers the overlay's question, ending the edit with a tap beside everything.
    void Answer(const std::string& text) {
        Enter("debug_input", text);
        Send("tap 2 500");
        Wait(0.1s);
    }

    /// The tubes of the hint's toast, counted from 0.
    std::optional<std::pair<size_t, size_t>> HintShown() const {
        // A toast such as "move 3 to 5" gives the pair 2 and 4. Other texts are passed over, and
        // without a hint the result is empty.
        for (const Json& text : Seen().at("texts")) {
            const std::vector<std::string> words = Split(text.get<std::string>(), ' ');
            if (words.size() == 4 && words[0] == "move")
                return std::pair(*ParseInt(words[1]) - 1, *ParseInt(words[3]) - 1);
        }
        return std::nullopt;
    }

    int Stored(const std::string& key) const {
        // Reads the file on disk with the game's own parser, so a value counts only once it has
        // been saved. A missing key or a value that is not an int throws and fails the test.
        const std::string profile = Files::Read(DataFolder() / "Preferences/key_user_config.prefs");
        return std::get<int>(nimbra::DataClient::Bytes2FileHandle(profile).dataFromFile.at(key).data);
    }

    /// What the last launch told analytics about experiment 12.
    Json JoinedGroup() const {
        // The prefix fits both 12a and 12b. Without such an event the result is null, and the
        // callers' at() throws on it.
        for (const Json& event : Events("join_exp")) {
            if (event.at("current_group").get<std::string>().starts_with("12")) return event;
        }
        return nullptr;
    }
};

TEST_F(DebugPlayTest, AForcedGroupIsStillThereAfterARelaunch) {
    Launch("{}", {"--debug", "--console"});
    ReachBoard();
    // Either group may be drawn, so the test forces the other one; the original group would prove
    // nothing.
    const bool drewA = JoinedGroup().at("current_group") == "12a";

    Tap("console");
    Tap("exp_choice");
    Tap(drewA ? "choice_B" : "choice_A");
    Tap("exp_force");
    WaitForButton("确定");
    EXPECT_TRUE(Shows("切换分组成功！"));

    // The dialog is left unanswered, so the forced group has to be stored before it is confirmed.
    Relaunch();
    ReachBoard();
    EXPECT_EQ(JoinedGroup().at("current_group"), drewA ? "12b" : "12a");
    EXPECT_EQ(JoinedGroup().at("source"), "ForceGroup");

    // The overlay opens the same panel in a window of its own.
    OpenOverlay();
    Tap("debug_experiments");
    Tap("switchBtn");
    Tap("确定");
    Wait(0.1s);
    // Switching back in this window takes the forced group's mark off the panel.
    EXPECT_FALSE(Shows("ForceGroup"));
}

TEST_F(DebugPlayTest, TheConsoleFiltersTheLogShowsTheProfileAndKeepsTapsFromTheBoard) {
    WriteProfile(3, 4321);
    Launch("{}", {"--debug", "--console"});
    ReachBoard();
    const std::vector<std::string> board = Tubes();

    Tap("console");
    Tap("系统日志");
    // The filter keeps the line about level 3 and drops those that do not hold the text.
    Enter("log_search", "创建关卡数据");
    EXPECT_TRUE(Shows("当前关卡id3"));
    EXPECT_FALSE(Shows("AndroidLog"));

    // Taps the first and the last tube, which would make a move if the taps went through the
    // console to the board.
    TapAt(Json(Seen().at("tubes").front()));
    Wait(1s);
    TapAt(Json(Seen().at("tubes").back()));
    Wait(1s);
    EXPECT_EQ(Tubes(), board);

    Tap("存档");
    Tap("preference_file");
    Tap("choice_key_user_config");
    Wait(0.1s);
    EXPECT_THAT(Seen().at("texts"), Contains("key_gold = 4321"));
}

TEST_F(DebugPlayTest, NoSettingsTabShowsAKey) {
    const app::ServiceKeys keys = app::ServiceKeys::Load();
    // The token is set here, so the test knows what to look for among the texts.
    Launch(R"({"facebook": {"client_token": "token-of-the-client"}})", {"--debug", "--console=legacy"});
    Tap("console");
    WaitForButton("公共库配置");
    Tap("公共库配置");
    WaitForButton("Analysis");

    std::string shown;
    // Works on a copy of the buttons, as the taps change what Seen gives.
    for (const Json& tab : Json(Seen().at("buttons"))) {
        // Passes over names that are not plain ASCII, where the two lengths differ: "Core" has 4
        // units and 4 bytes, "公共库配置" 5 units and 15 bytes.
        if (Utf16Length(tab.at("name").get<std::string>()) != tab.at("name").get<std::string>().size()) continue;
        TapAt(tab);
        Wait(0.1s);
        shown += DumpJson(Seen().at("texts"));
    }
    // Proves that a tab with key settings was really read. Otherwise the checks below could pass
    // on tabs that never opened.
    EXPECT_THAT(shown, HasSubstr("DevKey"));
    for (const std::string& secret : {keys.adjustAppToken, keys.appsFlyerDevKey, std::string("token-of-the-client")}) {
        EXPECT_THAT(shown, testing::Not(HasSubstr(secret)));
    }
}

TEST_F(DebugPlayTest, BothConsolesListTheSettingsInTheOrderOfTheirRegistration) {
    const std::vector<std::string> registered = {"Notifications",    "RemoteConfig", "Core",       "Vibration",
                                                 "RemoteController", "Experiment",   "Analysis",   "Logger",
                                                 "UserValueEvent",   "CoreEvent",    "GameService"};
    // Keeps the order on the screen and drops every text that is not one of the registered names.
    const auto tabsShown = [&] {
        std::vector<std::string> shown;
        for (const std::string& text : Seen().at("texts").get<std::vector<std::string>>()) {
            if (std::ranges::find(registered, text) != registered.end()) shown.push_back(text);
        }
        return shown;
    };
    for (const char* console : {"--console", "--console=legacy"}) {
        Launch("{}", {"--debug", console});
        Tap("console");
        WaitForButton("公共库配置");
        Tap("公共库配置");
        WaitForButton("Core");
        std::vector<std::string> tabs = tabsShown();
        // The retained console's column of tabs scrolls to show the rest.
        const Json core = FindButton("Core");
        // Drags upwards by 240, from 540 to 300, along the column in which Core stands.
        Send(fmt::format("drag {} {} {} {}", core.at("x").get<int>(), 540, core.at("x").get<int>(), 300));
        Wait(0.1s);
        // Tabs visible both before and after the drag are added once, which keeps the order of the
        // whole list.
        for (const std::string& tab : tabsShown()) {
            if (std::ranges::find(tabs, tab) == tabs.end()) tabs.push_back(tab);
        }
        EXPECT_EQ(tabs, registered) << console;
    }
}

TEST_F(DebugPlayTest, JumpsToALevelAndWinsItByFollowingTheHints) {
    Launch("{}", {"--debug"});
    ReachBoard();
    OpenOverlay();
    // Only the second question counts.
    Tap("debug_goto_special");
    Tap("debug_goto");
    Answer("30");
    ReachBoard();
    ASSERT_EQ(Seen().at("level"), 30);
    // The question for a special level was replaced, so no start may be reported as anything but
    // classic.
    for (const Json& start : Events("game_new_start")) EXPECT_EQ(start.at("activity_name"), "classic");

    for (int moves = 0; Seen().at("state") != "OnVictory"; ++moves) {
        // Ends the test if the hints go round in circles without solving the level.
        ASSERT_LT(moves, 100);
        // The old toast has to go first, or its hint would be read a second time and the same move
        // repeated.
        WaitUntil("the last toast to go", [this] { return !HintShown(); });
        Tap("debug_solve");
        WaitUntil("a hint", [this] { return HintShown() || Shows("Wait Calculate"); });
        // Has to stop here, since without a hint the next line would dereference an empty
        // optional.
        ASSERT_FALSE(Shows("Wait Calculate"));
        const auto [from, to] = *HintShown();
        Move(from, to);
    }
    WaitForPanel("VictoryBanner");
}

TEST_F(DebugPlayTest, TheOverlaysCommandsNeedAnIdleBoardAndASoundNumber) {
    WriteProfile(5, 100);
    Launch("{}", {"--debug"});
    Tap("accept");
    WaitForButton("play");
    OpenOverlay();
    // At home there is no board, so these commands must open nothing and leave the 100 coins
    // alone.
    for (const char* command : {"debug_add_prop", "debug_solve", "debug_next", "debug_victory"}) Tap(command);
    Wait(2s);
    EXPECT_EQ(Seen().at("panels"), Json::array({"Home"}));
    EXPECT_EQ(Stored("key_gold"), 100);

    ReachBoard();
    Tap("debug_add_prop");
    // On the board the same command adds 200 coins to the 100.
    EXPECT_EQ(Stored("key_gold"), 300);
    // Commands that ask for no number get an empty answer, and the overlay's question is then
    // skipped.
    const auto levelAfter = [this](const std::string& command, const std::string& answer = {}) {
        Tap(command);
        if (!answer.empty()) Answer(answer);
        ReachBoard();
        return Seen().at("level");
    };
    EXPECT_EQ(levelAfter("debug_next"), 6);
    EXPECT_EQ(levelAfter("debug_last"), 5);
    // Zero and "x7" are not level numbers, so the board stays at level 5.
    EXPECT_EQ(levelAfter("debug_goto", "0"), 5);
    EXPECT_EQ(levelAfter("debug_goto", "x7"), 5);
    EXPECT_EQ(levelAfter("debug_goto_special", "2"), 2);
    EXPECT_EQ(levelAfter("debug_goto", "1999999998"), 1'999'999'998);
    // "Next" counted one win, and the jump from level 21 a whole number of chests and one more.
    EXPECT_EQ(Stored("key_chest_level_count"), 2);

    Tap("debug_goto");
    Enter("debug_input", "9");
    // Closing the question drops the 9 that was typed, unlike the tap beside it that Answer makes.
    Tap("debug_input_close");
    Wait(1s);
    EXPECT_EQ(Seen().at("level"), 1'999'999'998);

    // The largest int is cut down to 2,000,000,000. The limit holds for the jump only, as the next
    // level still follows.
    EXPECT_EQ(levelAfter("debug_goto", "2147483647"), 2'000'000'000);
    EXPECT_EQ(levelAfter("debug_next"), 2'000'000'001);

    Tap("debug_ads");
    Tap("debug_log_mode");
    EXPECT_TRUE(Shows("广告-关") && Shows("LogType\nClose"));
}

TEST_F(DebugPlayTest, AStorePackageHasNoOverlay) {
    Launch();
    ReachBoard();
    EXPECT_FALSE(HasButton("debug"));
}

}  // namespace
}  // namespace vialto::test
