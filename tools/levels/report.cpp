/*
 * Turns measured levels into text for the report: Markdown tables and an SVG bar chart. A table is
 * one head followed by any number of rows, joined by the caller, so both must keep the same eight
 * columns in the same order. Nothing here writes files or keeps state.
 */
#include "report.hpp"

#include <fmt/format.h>

namespace vialto::levels {

std::string TableHead(std::string_view title) {
    return fmt::format("| {} | Colours | Moves | Dead ends | Hidden | Score | Easiest | Hardest |\n{}\n", title,
                       "|---|--:|--:|--:|--:|--:|--:|--:|");
}

// `levels` must not be empty: the mean divides by its size, and the easiest and hardest are read
// through iterators.
std::string TableRow(std::string_view name, std::span<const Level> levels) {
    const auto mean = [levels](auto figure) {
        double sum = 0;
        for (const Level& level : levels) sum += figure(level);
        return sum / static_cast<double>(levels.size());
    };
    const auto score = [](const Level& level) { return level.difficulty.Score(); };
    const auto [easiest, hardest] = std::ranges::minmax_element(levels, {}, score);
    // Hidden levels count as 100 and open ones as 0, so the mean is a percentage: 3 hidden among
    // 10 give 30 %.
    return fmt::format("| {} | {:.1f} | {:.1f} | {:.0f} % | {:.0f} % | {:.1f} | {:.0f} | {:.0f} |\n", name,
                       mean([](const Level& level) { return level.Colours(); }),
                       mean([](const Level& level) { return level.difficulty.moves; }),
                       mean([](const Level& level) { return 100 * level.difficulty.deadEnds; }),
                       mean([](const Level& level) { return level.board.hidden ? 100 : 0; }), mean(score),
                       score(*easiest), score(*hardest));
}

std::string Chart(std::span<const Level> levels) {
    constexpr int kBar = 4;
    constexpr int kFloor = 200;
    constexpr double kPixelsPerPoint = 2.6;
    constexpr int kLabelEvery = 20;

    // For 200 levels this is 830: the last bar stands at 808, which leaves room for its centred
    // label.
    const size_t width = kBar * levels.size() + 30;
    std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" )"
                                  R"(font-family="sans-serif" font-size="11" text-anchor="middle">)"
                                  "\n<rect width=\"100%\" height=\"100%\" fill=\"#1B1B4A\"/>\n",
                                  width, kFloor + 22);
    for (size_t number = 1; number <= levels.size(); ++number) {
        const Level& level = levels[number - 1];
        const size_t x = 8 + kBar * number;
        // The bar rises from the floor by a relative, negative step: a score of 40 gives 104
        // pixels. Scores above about 76 would pass the top edge.
        svg += fmt::format("<path d=\"M{} {}v-{:.0f}\" stroke=\"{}\" stroke-width=\"3\"/>\n", x, kFloor,
                           level.difficulty.Score() * kPixelsPerPoint, level.board.hidden ? "#FFDD2E" : "#7FD6FF");
        if (number % kLabelEvery == 0) {
            svg += fmt::format("<text x=\"{}\" y=\"{}\" fill=\"#FFF\">{}</text>\n", x, kFloor + 15, number);
        }
    }
    return svg + "</svg>\n";
}

}  // namespace vialto::levels
