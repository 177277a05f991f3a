#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vialto::levels {

/// Each tube's colour letters, bottom first.
using Tubes = std::vector<std::string>;

struct Board {
    int height = 4;
    bool hidden = false;
    Tubes tubes;
};

/// Chance that is the same with every compiler: the standard fixes the engine's numbers but not its distributions'.
class Dice {
public:
    explicit Dice(uint64_t seed) : _engine(seed) {}

    size_t Below(size_t bound) { return _engine() % bound; }

    void Shuffle(std::string& letters) {
        for (size_t left = letters.size(); left > 1; --left) std::swap(letters[left - 1], letters[Below(left)]);
    }

private:
    std::mt19937_64 _engine;
};

/// Equal for boards that are the same up to colours and tube order. Boards that differ nearly always differ here too.
inline std::string Signature(const Tubes& tubes) {
    // A colour is described by where its balls lie: how high, and in a tube of what pattern.
    std::map<char, std::vector<std::string>> places;
    for (const std::string& tube : tubes) {
        std::string pattern;
        for (const char ball : tube) pattern += std::to_string(tube.find(ball));
        for (size_t slot = 0; slot < tube.size(); ++slot) places[tube[slot]].push_back(pattern + std::to_string(slot));
    }
    const auto joinSorted = [](std::vector<std::string> pieces, char end) {
        std::ranges::sort(pieces);
        std::string text;
        for (const std::string& piece : pieces) text += piece + end;
        return text;
    };
    std::vector<std::string> colours;
    colours.reserve(places.size());
    for (const auto& [colour, list] : places) colours.push_back(joinSorted(list, ','));
    return std::to_string(tubes.size()) + ":" + joinSorted(colours, ';');
}

}  // namespace vialto::levels
