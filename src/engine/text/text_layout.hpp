#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/geometry.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/text/text_style.hpp"

namespace vialto {

class LineBreaks;
enum class Break : uint8_t;

/// A text shaped, broken into lines and placed in a box. Lengths are in the box's units, with the origin at its
/// bottom left corner. The result is the same at every screen size, and on every thread. Each one belongs to the thread
/// that made it.
class TextLayout {
public:
    /// A box length that never makes the text wrap or shrink.
    static constexpr float kUnbounded = 1e6f;

    struct Link {
        std::string id;
        /// One for each line that it touches.
        std::vector<Rect> areas;
    };

    /// The pixels of a text, and the area that they cover.
    struct Raster {
        Bitmap bitmap;
        Rect area;
    };

    TextLayout(std::string_view text, const TextStyle& style, Vec2 box);
    ~TextLayout();

    /// The characters shown, without tags.
    const std::string& PlainText() const { return _plainText; }
    /// The font size after shrinking.
    float FontSize() const { return _fontSize; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    /// The characters of each line, spaces at its end included.
    std::vector<std::string> LineTexts() const;
    /// The room that the lines take.
    Vec2 Size() const;

    /// Whether it is too large for the box even at its smallest.
    bool Overflows() const;
    /// Whether no installed font has one of its characters.
    bool HasMissingGlyph() const;

    const std::vector<Link>& Links() const { return _links; }
    /// The index of the link at `point`, or -1.
    int LinkAt(Vec2 point) const;

    /// Where the pixels of `Rasterize` lie, found without drawing them.
    struct RasterPlan {
        /// Whole pixels, with the origin at the box's bottom left corner.
        Rect pixels;
        /// Pixels a unit, after shrinking.
        float scale;
        Rect area;
    };
    RasterPlan PlanRaster(float scale) const;

    /// Draws it with `scale` pixels a unit, or fewer if the bitmap would be too large for a texture.
    Raster Rasterize(float scale) const;

private:
    class Shaper;

    struct Line {
        Vec2 baselineStart;
        float width;
    };

    /// Where a character lies on a line of the unbroken text, in the shaper's units.
    struct CharacterSpan {
        float left;
        float right;
        bool blank;
        /// By the rules of Pango, which knows what may not start a line, such as "・" or a small kana.
        bool mayStartLine;
        /// Between two whole characters as the reader sees them, where a word too long for a line may be cut.
        bool mayCutBefore;
    };

    /// What may start a line at a character, from the breaks chosen for a font size.
    enum class Start : uint8_t { No, Break, Cut };

    void ShrinkToFit();
    void MeasureCharacters();
    /// Of the characters `first` to before `end`, without the spaces at the end.
    float WidthOf(size_t first, size_t end) const;
    /// Keeps each piece whole that fits on a line at `fontSize`, cutting the others at their best places.
    void ChooseBreaks(float fontSize, bool insideWords);
    /// How readily a line may start at a character, now.
    Break LevelAt(size_t character) const;
    struct Paragraph;
    /// The characters at which the lines of a paragraph start, the first one included: in the fewest lines, and in
    /// one more where that spares the reader flaws that weigh more than a line.
    struct Wrapping {
        std::vector<size_t> fewest;
        /// Empty where the extra line mends nothing.
        std::vector<size_t> oneMore;
    };
    Wrapping WrapParagraph(const Paragraph& paragraph, float room) const;
    /// What a line costs the reader, and the part of that which its flaws cost, the breaks that tear apart words that
    /// belong together: a sentence's first words left at its end, a word that leans on its neighbour parted from it,
    /// or a word alone on it.
    struct LineCost {
        float cost = 0;
        float flaws = 0;

        void Flaw(float weight) {
            cost += weight;
            flaws += weight;
        }
    };
    /// Of the line of the characters `first` to before `at`, in its paragraph.
    LineCost CostOfLine(size_t first, size_t at, const Paragraph& paragraph, float room) const;
    void BreakLines(float fontSize, bool insideWords = false);
    void FindLink(std::string id, int begin, int end);
    Rect InkBounds() const;

    TextStyle _style;
    Vec2 _box;
    std::string _plainText;
    std::unique_ptr<Shaper> _shaper;
    /// Only of a text that wraps.
    std::unique_ptr<LineBreaks> _breaks;
    std::vector<CharacterSpan> _characterSpans;
    /// Of the characters before each one, and the end: their widths, summed.
    std::vector<float> _widthsBefore;
    /// For each character, and the end: where the characters before it end without their blanks.
    std::vector<size_t> _inkEnds;
    /// For each character, and the end: how many words start before it, a word being what follows a blank.
    std::vector<size_t> _wordStarts;
    /// The characters of a paragraph, which no line crosses.
    struct Paragraph {
        size_t first;
        size_t end;
        /// Whether its spaces part its words, and only they: not so in Vietnamese, where they part syllables, nor in
        /// a script that puts none between its words, as Chinese, Japanese and Thai.
        bool spacedWords;
    };
    std::vector<Paragraph> _paragraphs;
    /// For each character, where a line may start now.
    std::vector<Start> _starts;
    float _breaksChosenFor = -1;
    bool _breaksInsideWords = false;
    bool _breaksLoosened = false;
    /// Whether the words that lean back are let go of the word before them, which a text does where it would
    /// otherwise have to shrink.
    bool _leaningLoosened = false;
    float _fontSize = 0;
    std::vector<Line> _lines;
    std::vector<Link> _links;
};

}  // namespace vialto
