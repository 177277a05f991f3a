/*
 * Follows the game from its launch through consent and the loading bar to level 1, with services
 * that answer, fail or stay silent. The tests set the device up by the overlay given to `Launch`,
 * tap "accept" where consent is still due, and wait for the tutorial's text. What happened is then
 * read from the journal, as a filtered list of events or whole. Tests that launch several times as
 * a newcomer quit and remove the data folder in between.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "support/play_test.hpp"

namespace vialto::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class Loading : public PlayTest {
protected:
    /// Those of the game's events that are among `names`, in the order they were sent.
    std::vector<std::string> Sent(const std::vector<std::string>& names) const {
        std::vector<std::string> sent = FieldOf(Journal("firebase", "event"), "name");
        // Repeats are kept, so an event sent twice breaks an exact list.
        std::erase_if(sent, [&](const std::string& name) { return std::ranges::count(names, name) == 0; });
        return sent;
    }

    void WaitForLevel1(Seconds limit = kPatience) {
        WaitUntil("level 1", [&] { return Shows("Click to select the balls"); }, limit);
        EXPECT_EQ(Seen()["level"], 1);
    }
};

TEST_F(Loading, OnlyConsentLeadsToTheFirstLevelAndIsAskedForUntilGiven) {
    // Holds names that some launches must not send: before consent, "app_init" and
    // "game_new_start" have to be missing from the list.
    const std::vector<std::string> events = {
        "app_first_open", "app_init", "tube_change_success", "ball_change_success", "theme_change_success",
        "privacy_pv",     "app_quit", "game_new_start"};
    Launch();
    Wait(5s);
    EXPECT_EQ(Seen()["scene"], "Start");
    EXPECT_FALSE(Shows("%"));
    Quit();
    EXPECT_THAT(Sent(events), ElementsAre("app_first_open", "tube_change_success", "ball_change_success",
                                          "theme_change_success", "privacy_pv", "app_quit"));

    Relaunch();
    Tap("accept");
    WaitForLevel1();
    EXPECT_THAT(Sent(events), ElementsAre("app_init", "privacy_pv", "game_new_start"));

    // A kill gives the game no chance to save on the way out, so the consent must have been stored
    // already.
    Kill();
    Relaunch();
    WaitForLevel1();
    EXPECT_THAT(Sent(events), Not(Contains("privacy_pv")));
}

TEST_F(Loading, ASilentFetchHoldsTheBarAt60PercentForThreeSeconds) {
    Launch(R"({"faults": {"remote_config": {"mode": "silent"}}})");
    Tap("accept");
    // Looks just before the three seconds are over, and again at 3.8 s, when the bar must have
    // filled.
    Wait(2.9s);
    EXPECT_TRUE(Shows("60%"));
    Wait(0.9s);
    EXPECT_TRUE(Shows("100%"));
    WaitForLevel1();
}

TEST_F(Loading, ReachesTheFirstLevelWhateverTheServicesDo) {
    for (const char* overlay : {R"({"online": false})", R"({"faults": {"*": {"mode": "fail"}}})",
                                R"({"faults": {"*": {"mode": "silent"}}})"}) {
        SCOPED_TRACE(overlay);
        Launch(overlay);
        Tap("accept");
        WaitForLevel1(8s);
        Quit();
        // Forgets the consent, so that the next round is asked for it again and its "accept" is
        // there to tap.
        remove_all(DataFolder());
    }
}

TEST_F(Loading, TheSameCommandsGiveTheSameRun) {
    // Both runs begin with no stored data and with the same seed and start time. The whole
    // journals are compared, so one differing entry is enough to fail.
    const auto run = [&] {
        Launch(R"({"seed": 5, "start_time": 1800000000})");
        Tap("accept");
        Wait(5s);
        Quit();
        remove_all(DataFolder());
        return Journal();
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace vialto::test
