/*
 * Converts between level text and tubes of balls, and checks the colour and empty-tube counts of
 * finished levels. `ToNormal` cuts the text apart with `GetStrInRange` and passes each tube's
 * letters to `ToBottle`; `ToText` goes the other way. Parsing looks only at the punctuation, so
 * the counts are left to `CheckLevel`.
 */
#include "game/levels/level_parser.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace vialto::game::LevelParser {
namespace {

// An empty string means no fault. The test goes by `levelIndex`, which `ToNormal` leaves at 0, so
// a level needs its number before it can count as a tutorial.
std::string EmptyTubeFault(const NormalLevel& level) {
    const bool isTutorial = level.levelIndex == 1 || level.levelIndex == 2;
    const auto emptyTubes = std::ranges::count_if(level.bottles, &BottleData::IsEmpty);
    return isTutorial || emptyTubes == 1 || emptyTubes == 2 ? "" : "空瓶数不正确";
}

std::string ColorFaults(const NormalLevel& level) {
    std::string letters;
    for (const BottleData& bottle : level.bottles) letters += ToLetters(bottle);

    std::string faults;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // Names a wrong colour once, at its first letter. For the letters "ffj" at height 4, the
        // first f and the j are reported and the second f is passed over.
        const bool isFirstOfItsColor = letters.find(letters[i]) == i;
        if (isFirstOfItsColor && std::ranges::count(letters, letters[i]) != level.bottleHeight) {
            faults += fmt::format("颜色[{}]数目不正确,", letters[i]);
        }
    }
    return faults;
}

}  // namespace

NormalLevel ToNormal(std::string_view layout) {
    const auto tubes = GetStrInRange(layout, '[', ']');
    if (!tubes) throw std::invalid_argument("the level text lacks its brackets");

    NormalLevel level;
    level.bottles.reserve(std::ranges::count(*tubes, ',') + 1);
    // `begin` may equal the size, so empty brackets or a trailing comma still give a last, empty
    // piece, which is then refused for lacking its quotes. After the last comma `find` gives
    // `npos`, which `std::min` turns into the end of the text.
    for (std::size_t begin = 0; begin <= tubes->size();) {
        const std::size_t end = std::min(tubes->find(',', begin), tubes->size());
        const auto letters = GetStrInRange(tubes->substr(begin, end - begin), '\'', '\'');
        if (!letters) throw std::invalid_argument(fmt::format("tube {} lacks its quotes", level.bottles.size() + 1));
        level.bottles.push_back(ToBottle(*letters));
        begin = end + 1;
    }
    return level;
}

NormalLevel ToSpecial(std::string_view layout) {
    return ToNormal(layout);
}

std::string ToText(const NormalLevel& level) {
    std::string tubes;
    for (const BottleData& bottle : level.bottles) {
        if (!tubes.empty()) tubes += ',';
        // A part-filled tube is written without padding, because a single asterisk would make
        // `ToBottle` read the whole tube as empty.
        tubes += fmt::format("'{}'", bottle.IsEmpty() ? std::string(level.bottleHeight, '*') : ToLetters(bottle));
    }
    return fmt::format("[{}]", tubes);
}

bool CheckLevel(std::span<const NormalLevel> levelList, std::string& info) {
    // The result rests on `info` staying empty, so text from an earlier call must go first.
    info.clear();
    for (const NormalLevel& level : levelList) {
        const std::string emptyTubeFault = EmptyTubeFault(level);
        const std::string colorFaults = ColorFaults(level);
        if (!emptyTubeFault.empty() || !colorFaults.empty()) {
            info += fmt::format("关卡[{}]\n{}\n{}\n", level.levelIndex, emptyTubeFault, colorFaults);
        }
    }
    return info.empty();
}

// The result points into `source` and must not outlive its text.
std::optional<std::string_view> GetStrInRange(std::string_view source, char start, char end) {
    const std::size_t opening = source.find(start);
    if (opening == std::string_view::npos) return std::nullopt;
    // Dropping the opening character before the second search lets `start` and `end` be the same,
    // as with the quotes.
    source.remove_prefix(opening + 1);
    const std::size_t closing = source.find(end);
    if (closing == std::string_view::npos) return std::nullopt;
    return source.substr(0, closing);
}

BottleData ToBottle(std::string_view bottleStr) {
    BottleData bottle;
    if (bottleStr.find('*') != std::string_view::npos) return bottle;
    bottle.balls.reserve(bottleStr.size());
    for (const char letter : bottleStr) bottle.balls.push_back({BallColorExtension::CharToColor(letter)});
    return bottle;
}

std::string ToLetters(const BottleData& bottle) {
    std::string letters;
    for (const BallData ball : bottle.balls) letters += BallColorExtension::ColorToChar(ball.color);
    return letters;
}

}  // namespace vialto::game::LevelParser
