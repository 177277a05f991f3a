#include "support/report_reading.hpp"

#include <cstdlib>
#include <map>

namespace vialto::test {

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
    return seen.at("state") == "Waiting" && seen.at("panels").empty() && !IsCovered(seen);
}

bool HoldsStill(const Json& before, const Json& now) {
    constexpr int kStillPixels = 4;
    if (before.is_null() || now.is_null() || before.value("name", "") != now.value("name", "")) return false;
    const auto moved = [&](const char* axis) { return std::abs(now.at(axis).get<int>() - before.at(axis).get<int>()); };
    return moved("x") + moved("y") <= kStillPixels;
}

game::SolverState BoardOf(const Json& tubes) {
    // The extra tube may be lower than the level's, but the first tube never is.
    const int height = tubes.at(0).at("size");
    game::SolverState board;
    for (const Json& tube : tubes) {
        board.bottles.emplace_back(tube.at("size").get<int>(), height, tube.at("balls").get<std::string>());
    }
    return board;
}

}  // namespace vialto::test
