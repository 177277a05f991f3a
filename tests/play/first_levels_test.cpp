/*
 * Plays a new player's first twenty-five levels by tapping the game's buttons, and checks the
 * reports of the screen and the analytics events against what was done. The long test spends undo,
 * the extra tube and a restart on chosen levels, then finds them again in the events of those
 * levels' wins. Events are those of the current launch, so the expectations on a launch stand
 * before the relaunch that follows it. A shorter test checks how a change of screens is reported
 * while it is under way.
 */
#include <gmock/gmock.h>

#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class FirstLevelsTest : public LevelTest {
protected:
    /// One parameter of each event of that name in this launch.
    std::vector<Json> Reported(const std::string& event, const std::string& parameter) const {
        std::vector<Json> values;
        // A report without the parameter makes `at` throw, so a renamed parameter fails the test
        // instead of passing as null.
        for (const Json& parameters : Events(event)) values.push_back(parameters.at(parameter));
        return values;
    }

    // Both ends count: `Levels(1, 12)` gives twelve numbers.
    static std::vector<Json> Levels(int first, int last) {
        std::vector<Json> numbers;
        for (int number = first; number <= last; ++number) numbers.emplace_back(number);
        return numbers;
    }

    /// A level's last tube starts empty, so this is always allowed.
    void MakeAMove() { Move(0, Tubes().size() - 1); }

    void UseUndo() {
        const auto before = Tubes();
        MakeAMove();
        Tap("undo");
        EXPECT_EQ(Tubes(), before);
    }

    // Needs an untouched level: the expected board is taken before the first move, since that is
    // what a restart brings back, plus one empty tube.
    void UseExtraTubeAndRestart() {
        auto expected = Tubes();
        expected.emplace_back();
        Tap("add_tube");
        Wait(500ms);
        EXPECT_EQ(Seen()["tubes"].back()["size"], 1);
        // The added tube is now the last one, so this move puts a ball into it. Without that, the
        // restart would have nothing to empty.
        MakeAMove();
        Tap("restart");
        ReachBoard();
        EXPECT_EQ(Tubes(), expected) << "the extra tube comes back empty";
    }
};

TEST_F(FirstLevelsTest, ReportsThePanelThatLeavesAndTheCoverBehindWhichScreensChange) {
    WriteProfile(3);
    Launch();
    Tap("accept");
    WaitForPanel("Home");
    Tap("play");
    // Read straight after the tap, while Home is still on its way out; a wait before it would let
    // the panel finish leaving.
    EXPECT_THAT(Seen()["leaving"], testing::Contains("Home"));
    EXPECT_THAT(Seen()["covers"], testing::Contains("transfer"));
    WaitUntil("the board", [this] { return Seen()["panels"].empty(); });
    WaitUntil("the cover to open", [this] { return Seen()["covers"].empty(); });
    EXPECT_EQ(Seen()["leaving"], Json::array());
}

TEST_F(FirstLevelsTest, ANewcomerPlaysTwentyFiveLevelsOverTwoLaunches) {
    Launch();
    PlayUpToLevel(3);
    UseUndo();
    PlayUpToLevel(4);
    UseExtraTubeAndRestart();
    PlayUpToLevel(13);
    // One move makes level 13 begun but not won, which the second launch then counts as its second
    // start.
    MakeAMove();
    Wait(2s);

    EXPECT_THAT(Reported("game_win", "levelid"), ElementsAreArray(Levels(1, 12)));
    // In the order of use: undo on level 3, then the extra tube and the restart on level 4.
    EXPECT_THAT(Reported("item_action", "action_type"), ElementsAre(2, 1, 3));
    EXPECT_THAT(Reported("game_restart", "levelid"), ElementsAre(4));
    EXPECT_THAT(Reported("level_chest_reward_get", "levelid"), ElementsAre(8));
    EXPECT_EQ(Events("rating_guide_pv").size(), 1);
    EXPECT_EQ(Events("all_color_finish").size(), 12);
    const std::vector<Json> wins = Events("game_win");
    // Wins are indexed from 0, so index 2 is level 3 and index 3 is level 4.
    EXPECT_EQ(wins.at(2)["retract_num"], 1);
    EXPECT_EQ(wins.at(3)["level_add_tube_num"], 1);
    EXPECT_EQ(wins.back()["pass_num"], 12);
    EXPECT_EQ(wins.back()["win_num"], 8) << "levels 5 to 12, since the restart";

    Relaunch();
    WaitForPanel("Home");
    PlayUpToLevel(25);
    WinLevel();
    // The condition also acts: at each look it closes whatever has a close button, until the
    // dialog offers the next level.
    WaitUntil(
        "the victory dialog",
        [this] {
            if (HasButton("close")) Tap("close");
            return HasButton("next");
        },
        60s);

    EXPECT_THAT(Reported("game_win", "levelid"), ElementsAreArray(Levels(13, 25)));
    EXPECT_THAT(Reported("level_chest_reward_get", "levelid"), ElementsAre(16, 24));
    EXPECT_EQ(Reported("game_new_start", "scene").front(), "initialization");
    EXPECT_EQ(Events("game_win").front()["level_start_num"], 2) << "level 13 was begun in both launches";
    EXPECT_EQ(Events("game_win").back()["rank_lid"], 25);
    EXPECT_THAT(Seen()["texts"], testing::Contains("300")) << "the coins of three chests";
    EXPECT_EQ(Seen()["errors"], 0);

    // "next" was never tapped after level 25, so level 26 shows that the win itself had been
    // stored.
    Relaunch();
    ReachBoard();
    EXPECT_EQ(Seen()["level"], 26);
}

}  // namespace
}  // namespace vialto::test
