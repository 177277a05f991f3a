/*
 * Judges the driver's JSON reports for whoever plays the game through it: which buttons lead on,
 * whether the board takes taps, and whether the game has stopped answering. The free functions
 * keep nothing between calls. StuckWatch holds state, so it must be shown the reports in the order
 * they came; it uses OnItsWay to tell waiting from being stuck.
 */
#include "support/report_reading.hpp"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "base/text.hpp"

namespace vialto::test {

// The last entry of `panels` is the topmost. With Chest on top the answer is accept, close, claim;
// a panel that the map lacks adds nothing.
std::vector<std::string> WaysOn(const Json& panels) {
    static const std::map<std::string, std::string> kByPanel{
        {"Home", "play"}, {"Victory", "next"}, {"Chest", "claim"}, {"SkinReward", "later"}, {"SpecialEntry", "skip"}};
    std::vector<std::string> buttons{"accept", "close"};
    if (!panels.empty() && kByPanel.contains(panels.back())) buttons.push_back(kByPanel.at(panels.back()));
    return buttons;
}

bool IsCovered(const Json& seen) {
    return !seen.value("covers", Json::array()).empty();
}

bool IsBoardReady(const Json& seen) {
    return seen.at("state") == "Waiting" && seen.at("panels").empty() && !IsCovered(seen) &&
           seen.value("arriving", Json::array()).empty();
}

bool HoldsStill(const Json& before, const Json& now) {
    constexpr int kStillPixels = 4;
    if (before.is_null() || now.is_null() || before.value("name", "") != now.value("name", "")) return false;
    const auto moved = [&](const char* axis) { return std::abs(now.at(axis).get<int>() - before.at(axis).get<int>()); };
    // 3 pixels across and 1 down still hold still; 3 and 2 do not.
    return moved("x") + moved("y") <= kStillPixels;
}

std::string OnItsWay(const Json& seen) {
    std::vector<std::string> ways;
    for (const char* list : {"covers", "leaving", "arriving"}) {
        const Json& things = seen.value(list, Json::array());
        if (!things.empty()) ways.push_back(fmt::format("{} {}", list, DumpJson(things)));
    }
    if (seen.value("state", Json()) == "Executing") ways.emplace_back("balls in flight");
    return Join(ways, ", ");
}

void StuckWatch::Look(const Json& seen) {
    const double now = seen.at("time");
    if (now < _since) _onItsWaySince.reset();  // A new launch.
    const std::string onItsWay = OnItsWay(seen);
    // The count runs on when one thing replaces another, such as a transfer after an ad. Within a
    // launch, only a report with nothing on its way clears it.
    if (onItsWay.empty()) {
        _onItsWaySince.reset();
    } else if (!_onItsWaySince) {
        _onItsWaySince = now;
    } else if (now - *_onItsWaySince >= kOnItsWayAtMost) {
        throw std::runtime_error(
            fmt::format("The game is stuck: for {:.0f} s of game time {} did not end. Last seen: {}",
                        now - *_onItsWaySince, onItsWay, DumpJson(seen)));
    }
    Json face = FaceOf(seen);
    // Each look with something on its way restarts this wait too. After a last change at 12 s, the
    // first look at 42 s or later throws.
    if (face != _face || now < _since || !onItsWay.empty()) {
        _face = std::move(face);
        _since = now;
    } else if (now - _since >= kStuckAfter) {
        throw std::runtime_error(
            fmt::format("The game is stuck: for {:.0f} s of game time no button and no tube answered. Last seen: {}",
                        now - _since, DumpJson(seen)));
    }
}

Json StuckWatch::FaceOf(const Json& seen) const {
    // Everything that a tap can change, but not where buttons and tubes stand, which may drift by themselves.
    Json face = seen;
    for (const char* passing : {"time", "errors"}) face.erase(passing);
    for (Json& button : face["buttons"]) button = button.at("name");
    // "balls" and "lifted" stay, so a tap that merely lifts a ball counts as an answer.
    for (Json& tube : face["tubes"]) tube.erase("x"), tube.erase("y");
    Json texts = Json::array();
    for (const Json& text : seen.value("texts", Json::array())) {
        if (!_passing.contains(text)) texts.push_back(text);
    }
    face["texts"] = std::move(texts);
    return face;
}

game::SolverState BoardOf(const Json& seen) {
    // "height" is null until a level is entered, so this needs a report that has a board.
    const int height = seen.at("height");
    game::SolverState board;
    for (const Json& tube : seen.at("tubes")) {
        board.bottles.emplace_back(tube.at("size").get<int>(), height, tube.at("balls").get<std::string>());
    }
    return board;
}

}  // namespace vialto::test
