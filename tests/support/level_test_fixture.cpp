/*
 * Plays the game through what is on screen: each step looks at `Seen()`, taps, and waits for the
 * state to change. `ReachBoard` gets through panels to a board, `WinLevel` solves it with the
 * game's own solver, and `PlayUpToLevel` alternates the two. `WriteProfile` instead prepares the
 * saved preferences, so it has to run before the game starts.
 */
#include <stdexcept>

#include <fmt/format.h>

#include "framework/archive/data_client.hpp"
#include "game/solver/solver.hpp"
#include "support/level_test.hpp"
#include "support/report_reading.hpp"

namespace vialto::test {
namespace {

/// For a tap to take effect before the next look.
constexpr Seconds kLull = 300ms;

}  // namespace

void LevelTest::WriteProfile(int number, int coins) const {
    std::string records = nimbra::DataClient::ToBytes("key_gold", coins);
    for (const char* key : {"key_max_level", "key_arrived_normal_level", "key_passed_normal_level"}) {
        // The keys hold the last level won: for `number` 5, each gets 4.
        records += nimbra::DataClient::ToBytes(key, number - 1);
    }
    Files::WriteAtomically(DataFolder() / "Preferences/key_user_config.prefs", records);
}

bool LevelTest::IsBoardReady() const {
    return test::IsBoardReady(Seen());
}

void LevelTest::ReachBoard() {
    // A way on is tapped once two looks find it in one place; a panel can go, or another come, between any two.
    Json wayOn;
    const auto isReady = [&] {
        // Takes the button of the last look and leaves null, so a look that finds no button makes
        // the next one start afresh.
        const Json before = std::exchange(wayOn, nullptr);
        for (const std::string& name : WaysOn(Seen().at("panels"))) {
            wayOn = FindButton(name);
            if (wayOn.is_null()) continue;
            if (HoldsStill(before, wayOn)) {
                // Clearing `wayOn` here means that the same button has to be found in two new
                // looks before it is tapped again.
                TapAt(std::exchange(wayOn, nullptr));
                Wait(kLull);
            }
            // While a way on is showing, the board does not count as ready, even if it is already
            // there behind a panel.
            return false;
        }
        return IsBoardReady();
    };
    WaitUntil("a board to play on", isReady, 120s);
}

void LevelTest::WinLevel() {
    // The tutorial, the first classic level, takes no move but its own.
    const bool isTutorial = Seen().at("level") == 1 && Seen().at("mode") == "Classic";
    isTutorial ? Move(1, 0) : FollowSolution();
    WaitUntil("the victory", [this] { return Seen().at("state") == "OnVictory"; });
}

void LevelTest::FollowSolution() {
    const auto path = game::Solve(BoardOf(Seen()));
    if (!path || path->empty()) throw std::runtime_error("No way to sort " + DumpJson(Seen()));
    // Each entry is taken as a move and the state it leads to. Entry 0 is passed over, so a path
    // of one entry makes no move.
    for (size_t step = 1; step < path->size(); ++step) {
        const game::SolverTransition& move = (*path)[step];
        const auto target = static_cast<size_t>(move.toBottleIndex);
        // The tube's goal is a number of balls: with a capacity of 4 and a zero count of 1, the
        // loop goes on until it holds 3.
        const game::SolverBottleData& wanted = move.DoneSolverState.bottles[target];
        // A run stops at a hidden ball, so one step may take several moves.
        while (std::ssize(Tubes()[target]) < wanted.NowCapacity() - wanted.GetZeroCount()) {
            // `Move` throws if no tube changed, so this loop can't go on tapping without effect.
            Move(move.fromBottleIndex, target);
        }
    }
}

void LevelTest::PlayUpToLevel(int number) {
    // The level is read only once a board is ready. From level 1 with `number` 3, levels 1 and 2
    // are won; at level 3 or above nothing is played.
    for (ReachBoard(); Seen().at("level") < number; ReachBoard()) WinLevel();
}

void LevelTest::Move(size_t from, size_t to) {
    const std::vector<std::string> before = Tubes();
    for (const size_t tube : {from, to}) {
        // Looked up anew for each tap, after the tubes have come to rest from the one before.
        TapAt(Json(Seen().at("tubes").at(tube)));
        WaitForTubes();
    }
    if (Tubes() == before)
        throw std::runtime_error(fmt::format("Nothing moved from {} to {}: {}", from, to, DumpJson(Seen())));
}

void LevelTest::WaitForTubes() {
    WaitUntil("the tubes to rest", [this] { return Seen().at("state") != "Executing"; });
}

std::vector<std::string> LevelTest::Tubes() const {
    std::vector<std::string> tubes;
    for (const Json& tube : Seen().at("tubes")) tubes.push_back(tube.at("balls"));
    return tubes;
}

std::vector<Json> LevelTest::Events(const std::string& name) const {
    std::vector<Json> events;
    for (const Json& line : Journal("firebase", "event")) {
        // An event without parameters still counts, as an empty object.
        if (line.at("name") == name) events.push_back(line.value("params", Json::object()));
    }
    return events;
}

}  // namespace vialto::test
