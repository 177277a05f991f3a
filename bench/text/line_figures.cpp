// Lays out every shipped text of the tables of Latin and Cyrillic letters in the running text's style, at widths from
// narrow to wide, and counts by table what a reader meets: lines, words that lean on the next left at a line's end,
// words that lean on the one before starting a line, a sentence's first words at a line's end, lines of one word, and
// layouts that shrink or still overflow. `kUsage` below lists the ways to run it; with --lines it prints each layout,
// so that two builds can be compared text by text.
#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.hpp"
#include "base/tsv.hpp"
#include "engine/text/line_breaks.hpp"
#include "engine/text/text_layout.hpp"

namespace vialto::bench {
namespace {

constexpr char kUsage[] = R"(Usage: vialto-line-figures [--lines]
Lays out every text of the twelve tables of Latin and Cyrillic letters in the dialogs' running
text (46 units, down to 55 %, line pitch 1.4) in boxes 200 high and 200 to 1000 wide, by steps
of 20, and prints by table the lines, the words that lean on the next left at a line's end,
the words that lean on the one before starting a line, the lines that end with a sentence's
first words, the lines of one word, and the layouts that shrink and that still overflow.

  --lines   also print every layout: table, key, width, font size and "line / line"
  --help    print this and stop
)";

/// The table and the language whose words break its lines: the Turkish texts live in the table named "th".
struct Table {
    const char* name;
    const char* language;
};

constexpr Table kTables[] = {{"en", "en"}, {"de", "de"}, {"es", "es"}, {"fr", "fr"}, {"in", "id"}, {"it", "it"},
                             {"ms", "ms"}, {"nl", "nl"}, {"pt", "pt"}, {"ru", "ru"}, {"th", "tr"}, {"vi", "vi"}};

constexpr TextStyle kBody{.size = 46, .minScale = 0.55f, .wrap = true, .lineHeight = 1.4f};
constexpr float kHeight = 200;
constexpr float kNarrowest = 200;
constexpr float kWidest = 1000;
constexpr float kStep = 20;
/// As many words as make a sentence's first words at a line's end.
constexpr size_t kDanglingWords = 2;

struct Figures {
    int layouts = 0;
    int lines = 0;
    int leaningForwardEnds = 0;
    int leaningBackStarts = 0;
    int sentenceStartsLast = 0;
    int loneWords = 0;
    int shrunk = 0;
    int overflowing = 0;

    void Add(const Figures& other) {
        layouts += other.layouts;
        lines += other.lines;
        leaningForwardEnds += other.leaningForwardEnds;
        leaningBackStarts += other.leaningBackStarts;
        sentenceStartsLast += other.sentenceStartsLast;
        loneWords += other.loneWords;
        shrunk += other.shrunk;
        overflowing += other.overflowing;
    }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\t';
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

size_t WordsOf(std::string_view text) {
    size_t words = 0;
    for (size_t i = 0; i < text.size(); ++i) words += !IsBlank(text[i]) && (i == 0 || IsBlank(text[i - 1]));
    return words;
}

/// Whether the line ends with the first word or two of a sentence that starts on it after another one ends.
bool EndsWithSentenceStart(std::string_view line) {
    const size_t last = line.find_last_of(".!?");
    if (last == std::string_view::npos || last + 1 >= line.size() || !IsBlank(line[last + 1])) return false;
    const size_t words = WordsOf(line.substr(last + 1));
    return words > 0 && words <= kDanglingWords;
}

Figures Measure(const Table& table, std::string_view key, const std::string& text, bool print) {
    TextStyle style = kBody;
    style.font = Font::Find("NotoSans", table.language);
    Figures figures;
    for (float width = kNarrowest; width <= kWidest; width += kStep) {
        const TextLayout layout(text, style, {width, kHeight});
        const std::string& plain = layout.PlainText();
        const LineBreaks breaks(plain, table.language);
        const std::vector<std::string> lines = layout.LineTexts();
        ++figures.layouts;
        figures.lines += static_cast<int>(lines.size());
        figures.shrunk += layout.FontSize() < kBody.size;
        figures.overflowing += layout.Overflows();
        const bool severalWords = WordsOf(plain) > 1;
        size_t start = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string_view ink = Trimmed(lines[i]);
            const bool lastLine = i + 1 == lines.size();
            if (!lastLine && breaks.LeansForward(start + ink.size())) ++figures.leaningForwardEnds;
            if (i > 0 && breaks.LeansBack(start)) ++figures.leaningBackStarts;
            if (!lastLine && EndsWithSentenceStart(ink)) ++figures.sentenceStartsLast;
            if (severalWords && lines.size() > 1 && WordsOf(ink) == 1) ++figures.loneWords;
            start += lines[i].size();
        }
        if (print) {
            std::string shown;
            for (const std::string& line : lines) shown += (shown.empty() ? "" : " / ") + std::string(Trimmed(line));
            fmt::print("{}\t{}\t{:.0f}\t{:.1f}\t{}\n", table.name, key, width, layout.FontSize(), shown);
        }
    }
    return figures;
}

void PrintRow(std::string_view name, const Figures& f) {
    fmt::print("{:<6}{:>8}{:>8}{:>9}{:>12}{:>10}{:>8}{:>8}{:>10}\n", name, f.layouts, f.lines, f.leaningForwardEnds,
               f.leaningBackStarts, f.sentenceStartsLast, f.loneWords, f.shrunk, f.overflowing);
}

int Run(bool printLines) {
    Figures total;
    std::vector<std::pair<const char*, Figures>> rows;
    for (const Table& table : kTables) {
        Figures figures;
        ReadTsv(Files::ProgramFolder() / fmt::format("assets/strings/language_{}.tsv", table.name), {"key", "text"},
                [&](const TsvRow& row) {
                    figures.Add(Measure(table, row.Text("key"), std::string(row.Text("text")), printLines));
                });
        rows.emplace_back(table.name, figures);
        total.Add(figures);
    }
    fmt::print("{:<6}{:>8}{:>8}{:>9}{:>12}{:>10}{:>8}{:>8}{:>10}\n", "table", "layouts", "lines", "fwd-end",
               "back-start", "sent-end", "lone", "shrunk", "overflow");
    for (const auto& [name, figures] : rows) PrintRow(name, figures);
    PrintRow("all", total);
    return 0;
}

}  // namespace
}  // namespace vialto::bench

int main(int argc, char** argv) {
    const std::vector<std::string_view> options(argv + 1, argv + argc);
    if (options.size() == 1 && options[0] == "--help") {
        std::fputs(vialto::bench::kUsage, stdout);
        return 0;
    }
    if (options.size() > 1 || (options.size() == 1 && options[0] != "--lines")) {
        std::fputs(vialto::bench::kUsage, stderr);
        return 2;
    }
    try {
        return vialto::bench::Run(!options.empty());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vialto-line-figures: %s\n", error.what());
        return 1;
    }
}
