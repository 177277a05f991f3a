/*
 * Covers the three ways out of the special level that is offered after level 11: winning it,
 * skipping it and quitting it. The setup wins level 11 and stops at the entry panel, so each test
 * starts with that one win already among its events. Whichever way is taken, the game must go on
 * with level 12 in the classic mode.
 */
#include <gmock/gmock.h>

#include "support/level_test.hpp"

namespace vialto::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class SpecialLevel : public LevelTest {
protected:
    /// Winning level 11 opens the first one.
    void SetUp() override {
        WriteProfile(11);
        Launch();
        ReachBoard();
        WinLevel();
        TapPastAds("next");
        WaitForPanel("SpecialEntry");
    }

    // Closes what lies in the way at each look until the button appears, and taps it after that.
    // Use it where an ad may come first.
    void TapPastAds(const std::string& button) {
        WaitUntil(
            button,
            [&] {
                if (HasButton("close")) Tap("close");
                return HasButton(button);
            },
            60s);
        Tap(button);
    }

    // Call it while the entry panel is open. The checks make sure that the board reached is the
    // special one and not level 12.
    void Enter() {
        Tap("play");
        ReachBoard();
        ASSERT_EQ(Seen()["tubes"][0]["size"], 6);
        ASSERT_TRUE(Shows("Special Level"));
        ASSERT_EQ(Seen()["mode"], "Special");
    }

    void ExpectNextNormalLevel() {
        ReachBoard();
        EXPECT_EQ(Seen()["level"], 12);
        EXPECT_EQ(Seen()["mode"], "Classic");
        EXPECT_TRUE(HasButton("settings"));
    }
};

TEST_F(SpecialLevel, CanBeWon) {
    Enter();
    WinLevel();
    ExpectNextNormalLevel();
    // Fatal, because the next line reads the second win; the first is level 11's.
    ASSERT_THAT(Events("game_win"), SizeIs(2));
    EXPECT_EQ(Events("game_win")[1]["activity_name"], "special");
    EXPECT_THAT(Events("collection_award_popup"), SizeIs(1)) << "Level 12 offers a skin, and the special level none.";
}

TEST_F(SpecialLevel, CanBeSkipped) {
    Tap("skip");
    EXPECT_THAT(Seen()["leaving"], testing::Contains("SpecialEntry")) << "while it fades out";
    ExpectNextNormalLevel();
}

TEST_F(SpecialLevel, CanBeQuitAfterSecondThoughts) {
    Enter();
    // Kept to show that opening the quit dialog and closing it again leaves the board as it was.
    const std::vector<std::string> tubes = Tubes();
    Tap("back");
    Tap("close");
    EXPECT_EQ(Tubes(), tubes);
    Tap("back");
    Tap("quit");
    ExpectNextNormalLevel();

    std::vector<std::string> results;
    for (const Json& event : Events("special_quit_click")) results.push_back(event["result"]);
    // One result for each time the dialog was opened: first dismissed, then confirmed.
    EXPECT_THAT(results, ElementsAre("close", "ok"));
    EXPECT_THAT(Events("special_quit_show"), SizeIs(2));
    // The win of level 11 alone: quitting must not count as winning.
    EXPECT_THAT(Events("game_win"), SizeIs(1));
}

}  // namespace
}  // namespace vialto::test
