// Writes the level files and their report. The same code always writes the same files.

#include <cstdio>
#include <future>

#include <fmt/format.h>

#include "base/files.hpp"
#include "curves.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/level_parser.hpp"
#include "report.hpp"

namespace vialto::levels {
namespace {

using Levels = std::vector<Level>;

// The normal list is dealt from this seed, the special list from the next and the groups from
// those after it, so a change here redeals every list.
constexpr uint64_t kSeed = 2026;
constexpr size_t kChartedLevels = 200;
/// The group lists replace only the levels after these.
constexpr size_t kUngroupedLevels = 20;

/// The first teaches the move, the second that a ball goes only onto its own colour.
const Tubes kTutorials[] = {{"aaa", "a"}, {"abab", "baba", ""}};

// The tutorials take numbers 1 and 2, so `wishOf` is first asked about level 3. Each call has its
// own dealer, so boards are kept distinct within a list but not between lists.
template <class WishOf>
Levels MakeList(uint64_t seed, int count, WishOf wishOf) {
    Dealer dealer(seed);
    Levels levels;
    // Adopted before anything is chosen, so that the dealer knows their signatures and won't deal
    // the same boards again.
    for (const Tubes& tubes : kTutorials) levels.push_back(dealer.Adopt({.tubes = tubes}));
    for (int number = static_cast<int>(levels.size()) + 1; number <= count; ++number) {
        levels.push_back(dealer.Choose(wishOf(number)));
    }
    return levels;
}

Levels MakeSpecialList(uint64_t seed) {
    Dealer dealer(seed);
    Levels levels;
    for (int number = 1; number <= kSpecialLevels; ++number) levels.push_back(dealer.Choose(SpecialWish(number)));
    return levels;
}

std::vector<game::NormalLevel> Records(const Levels& levels) {
    std::vector<game::NormalLevel> records;
    for (const Level& level : levels) {
        // The number is the level's place in the list: the first record sees a size of 0 and gets
        // 1.
        game::NormalLevel record{.levelIndex = static_cast<int>(records.size()) + 1,
                                 .isHideLevel = level.board.hidden,
                                 .bottleHeight = level.board.height};
        for (const std::string& tube : level.board.tubes) record.bottles.push_back(game::LevelParser::ToBottle(tube));
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<game::SpecialLevel> SpecialRecords(const Levels& levels) {
    std::vector<game::SpecialLevel> records;
    for (const game::NormalLevel& level : Records(levels))
        records.push_back({SpecialCondition(level.levelIndex), level});
    return records;
}

// `ends` holds the last level number of each row, ascending: 10, 20, 50 give the rows 1–10, 11–20
// and 21–50. No end may exceed the size of `levels`, because `subspan` doesn't check.
std::string RangeTable(const Levels& levels, std::initializer_list<size_t> ends) {
    std::string table = TableHead("Levels");
    size_t start = 0;
    for (const size_t end : ends) {
        table += TableRow(fmt::format("{}–{}", start + 1, end), std::span(levels).subspan(start, end - start));
        start = end;
    }
    return table;
}

/// Replaces what follows the document's marker, and leaves the prose above it.
void WriteReport(const Path& document, const std::string& tables) {
    constexpr std::string_view kMarker = "<!-- vialto-levels writes everything below this line. -->\n";
    const std::string old = Files::ReadIfExists(document).value_or("");
    // Without a marker, `find` returns npos and `substr` keeps the whole text, so the marker and
    // the tables are appended. After a change to the marker's wording, the old tables would
    // therefore stay as prose.
    Files::WriteAtomically(document, old.substr(0, old.find(kMarker)) + std::string(kMarker) + tables);
}

void Generate(const Path& project) {
    const Path folder = project / "assets/levels";
    // The longest list gets its own thread. It shares no dealer or dice with the lists made
    // meanwhile, so timing can't change what is dealt.
    auto normalJob = std::async(std::launch::async, [] { return MakeList(kSeed, kNormalLevels, NormalWish); });
    const Levels special = MakeSpecialList(kSeed + 1);
    Files::WriteAtomically(folder / "special.tsv", game::FormatLevels(SpecialRecords(special)));

    std::string groupTable = TableHead("List");
    // Raised before each use, so the first group gets kSeed + 2. Reordering kGroups gives the
    // groups other seeds and so other boards.
    uint64_t seed = kSeed + 1;
    for (const Group& group : kGroups) {
        const Levels levels = MakeList(++seed, kGroupLevels, [&](int number) { return GroupWish(group, number); });
        Files::WriteAtomically(folder / "difficulty" / fmt::format("{}.tsv", group.file),
                               game::FormatLevels(Records(levels)));
        groupTable += TableRow(fmt::format("`{}`", group.file), std::span(levels).subspan(kUngroupedLevels));
    }

    // Rethrows whatever the job threw; the special and group files are already written by then and
    // stay.
    const Levels normal = normalJob.get();
    Files::WriteAtomically(folder / "normal.tsv", game::FormatLevels(Records(normal)));
    // Levels 21–300, the same stretch as in the group rows, so that the averages can be compared.
    groupTable +=
        TableRow("`normal`, to compare", std::span(normal).subspan(kUngroupedLevels, kGroupLevels - kUngroupedLevels));

    Files::WriteAtomically(project / "docs/pictures/level_curve.svg", Chart(std::span(normal).first(kChartedLevels)));
    WriteReport(
        project / "docs/levels.md",
        fmt::format("\n## Normal levels\n\n{}\n## Difficulty lists, levels 21–300\n\n{}\n## Special levels\n\n{}",
                    RangeTable(normal, {10, 20, 50, 100, 200, 300, 600, 1000, 1500, kNormalLevels}), groupTable,
                    RangeTable(special, {5, 20, 60, kSpecialLevels})));
}

}  // namespace
}  // namespace vialto::levels

int main(int argc, char** argv) {
    // A leading dash, as in `--help`, is taken for an option and not for a folder.
    if (argc != 2 || argv[1][0] == '-') {
        fmt::print(stderr, "Usage: vialto-levels PROJECT_FOLDER\n");
        return 2;
    }
    try {
        vialto::levels::Generate(argv[1]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "vialto-levels: {}\n", error.what());
        return 1;
    }
}
