#include "engine/text/text_layout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ranges>
#include <string_view>
#include <utility>

#include "engine/render/raster_count.hpp"
#include "engine/text/line_breaks.hpp"
#include "engine/text/markup.hpp"

#if __has_feature(address_sanitizer)
// Fontconfig links its caches by offsets, which the leak checker can't follow, so it takes them all for leaks.
// SDL leaves its D-Bus connection for the end of the process.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
// NOLINTEND(bugprone-reserved-identifier)
#endif

namespace vialto {
namespace {

/// Every text is shaped at this size and scaled, because each further size would cost a search through all fonts.
constexpr float kShapingSize = 100;
/// Lines are centred on their capitals, whatever the metrics of the fallback fonts in them.
constexpr float kCapHeight = 0.714f;
constexpr float kShrinkStep = 0.95f;
constexpr float kFitTolerance = 0.5f;
constexpr float kMaxRasterSide = 4096;

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* resource) const {
        Free(resource);
    }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

/// The thread's context, and with it the thread's font map, which a thread that ends lets go of at once.
struct ThreadContext {
    Owned<PangoContext, g_object_unref> context;
    ~ThreadContext() {
        context.reset();
        pango_cairo_font_map_set_default(nullptr);
    }
};

/// Without hinting, shapes and advances scale exactly. One for each thread, for Pango's font maps are each for one
/// thread; all of them find the same fonts, so a text is laid out alike on every thread.
PangoContext* SharedContext() {
    thread_local const ThreadContext context{Owned<PangoContext, g_object_unref>([] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options.get());
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }())};
    return context.context.get();
}

guint16 ToChannel(float value) {
    return static_cast<guint16>(std::lround(value * G_MAXUINT16));
}

void AddSpan(PangoAttrList* list, const Markup::Span& span) {
    const auto add = [&](PangoAttribute* attribute) {
        attribute->start_index = static_cast<guint>(span.begin);
        attribute->end_index = static_cast<guint>(span.end);
        pango_attr_list_insert(list, attribute);
    };
    if (span.tag == Markup::Tag::Bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    // Pango draws no underline for this: it only marks the runs that `PaintUnderlines` underlines.
    if (span.tag == Markup::Tag::Underline) add(pango_attr_underline_color_new(0, 0, 0));
    if (span.tag == Markup::Tag::Color) {
        add(pango_attr_foreground_new(ToChannel(span.color.r), ToChannel(span.color.g), ToChannel(span.color.b)));
        add(pango_attr_foreground_alpha_new(std::max<guint16>(ToChannel(span.color.a), 1)));
    }
}

void SetSource(cairo_t* cairo, const Color& color) {
    cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
}

/// The painters below work in shaping units, y down, from the start of the line's baseline.
void PaintSilhouette(cairo_t* cairo, PangoLayoutLine* line, float drop, float outline) {
    cairo_move_to(cairo, 0, drop * kShapingSize);
    pango_cairo_layout_line_path(cairo, line);
    cairo_set_line_width(cairo, 2 * outline * kShapingSize);
    cairo_stroke_preserve(cairo);
    cairo_fill(cairo);
}

/// The silhouette is swept down in steps, so that a deep shadow reads as the letters' side.
void PaintShadow(cairo_t* cairo, PangoLayoutLine* line, const TextStyle& style) {
    constexpr float kSweepStep = 0.025f;
    const TextEffects& effects = style.effects;
    if (effects.shadow <= 0) return;
    cairo_push_group(cairo);
    SetSource(cairo, effects.shadowColor.WithAlpha(1));
    const int steps = static_cast<int>(std::ceil(effects.shadow / kSweepStep));
    for (int step = 1; step <= steps; ++step) {
        PaintSilhouette(cairo, line, effects.shadow * static_cast<float>(step) / static_cast<float>(steps),
                        effects.outline);
    }
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, effects.shadowColor.a);
}

void PaintOutline(cairo_t* cairo, PangoLayoutLine* line, const TextStyle& style) {
    if (style.effects.outline <= 0) return;
    SetSource(cairo, style.effects.outlineColor);
    PaintSilhouette(cairo, line, 0, style.effects.outline);
}

void PaintLetters(cairo_t* cairo, PangoLayoutLine* line, const TextStyle& style) {
    SetSource(cairo, style.color);
    if (style.gradientTo) {
        const Owned<cairo_pattern_t, cairo_pattern_destroy> gradient(
            cairo_pattern_create_linear(0, -kCapHeight * kShapingSize, 0, 0));
        for (const auto& [offset, color] : {std::pair(0, style.color), std::pair(1, *style.gradientTo)}) {
            cairo_pattern_add_color_stop_rgba(gradient.get(), offset, color.r, color.g, color.b, color.a);
        }
        cairo_set_source(cairo, gradient.get());
    }
    cairo_move_to(cairo, 0, 0);
    pango_cairo_show_layout_line(cairo, line);
}

/// A stretch of underline, in shaping units, y down from the line's baseline.
struct Underline {
    double left;
    double right;
    double top;
    double thickness;
    /// The colour of its letters, where the markup gives one.
    std::optional<Color> color;
};

/// The underlines of a line's marked runs, each at the place that its font gives, without the blanks that end the line.
std::vector<Underline> UnderlinesOf(PangoLayoutLine* line) {
    std::vector<Underline> underlines;
    const char* text = pango_layout_get_text(line->layout);
    double x = 0;
    for (GSList* node = line->runs; node; node = node->next) {
        auto* run = static_cast<PangoGlyphItem*>(node->data);
        const double width = static_cast<double>(pango_glyph_string_get_width(run->glyphs)) / PANGO_SCALE;
        bool marked = false;
        std::optional<Color> color;
        float alpha = 1;
        for (GSList* extra = run->item->analysis.extra_attrs; extra; extra = extra->next) {
            const auto* attribute = static_cast<const PangoAttribute*>(extra->data);
            if (attribute->klass->type == PANGO_ATTR_UNDERLINE_COLOR) marked = true;
            if (attribute->klass->type == PANGO_ATTR_FOREGROUND) {
                const PangoColor& c = reinterpret_cast<const PangoAttrColor*>(attribute)->color;
                color = Color{c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f, 1};
            }
            if (attribute->klass->type == PANGO_ATTR_FOREGROUND_ALPHA) {
                alpha = static_cast<float>(reinterpret_cast<const PangoAttrInt*>(attribute)->value) / 65535.0f;
            }
        }
        if (color) color->a = alpha;
        double right = x + width;
        // The blanks that end the line hang out of it, and are not underlined.
        if (!node->next && !(run->item->analysis.level & 1)) {
            for (int g = run->glyphs->num_glyphs; g-- > 0;) {
                const gunichar c = g_utf8_get_char(text + run->item->offset + run->glyphs->log_clusters[g]);
                if (!g_unichar_isspace(c)) break;
                right -= static_cast<double>(run->glyphs->glyphs[g].geometry.width) / PANGO_SCALE;
            }
        }
        if (marked && right > x) {
            PangoFontMetrics* metrics = pango_font_get_metrics(run->item->analysis.font, run->item->analysis.language);
            underlines.push_back(
                {x, right, -static_cast<double>(pango_font_metrics_get_underline_position(metrics)) / PANGO_SCALE,
                 static_cast<double>(pango_font_metrics_get_underline_thickness(metrics)) / PANGO_SCALE, color});
            pango_font_metrics_unref(metrics);
        }
        x += width;
    }
    return underlines;
}

/// Underlines the marked runs, leaving a gap around the letters' ink where it reaches down through the line, as the
/// dot below of a Vietnamese "ụ", a Turkish cedilla or a "g" do.
void PaintUnderlines(cairo_t* cairo, PangoLayoutLine* line, const TextStyle& style) {
    constexpr double kClearance = 0.045 * kShapingSize;
    const std::vector<Underline> underlines = UnderlinesOf(line);
    if (underlines.empty()) return;
    cairo_push_group(cairo);
    for (const Underline& underline : underlines) {
        SetSource(cairo, underline.color.value_or(style.gradientTo.value_or(style.color)));
        cairo_rectangle(cairo, underline.left, underline.top, underline.right - underline.left, underline.thickness);
        cairo_fill(cairo);
    }
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cairo, 0, 0);
    pango_cairo_layout_line_path(cairo, line);
    cairo_set_line_width(cairo, 2 * kClearance);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cairo);
    cairo_fill(cairo);
    cairo_pop_group_to_source(cairo);
    cairo_paint(cairo);
}

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;

/// Cairo sets each glyph on a whole pixel, which spaces small text unevenly. So that is drawn wider and squeezed.
int OversamplingFor(float fontPixels) {
    return fontPixels < 40 ? 3 : 1;
}

Bitmap Squeeze(cairo_surface_t* wide, int width, int height) {
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
    cairo_scale(cairo.get(), static_cast<double>(width) / cairo_image_surface_get_width(wide), 1);
    cairo_set_source_surface(cairo.get(), wide, 0, 0);
    cairo_paint(cairo.get());
    cairo_surface_flush(surface.get());
    return Bitmap::FromPremultiplied(cairo_image_surface_get_data(surface.get()), width, height,
                                     cairo_image_surface_get_stride(surface.get()));
}

/// A letter that only Vietnamese writes, among the languages of Latin letters.
bool IsVietnameseLetter(gunichar c) {
    constexpr std::u32string_view kOwn = U"\u0102\u0103\u0110\u0111\u01A0\u01A1\u01AF\u01B0";
    return (c >= 0x1EA0 && c <= 0x1EF9) || kOwn.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

/// Of a script that puts no spaces between its words.
bool IsOfUnspacedScript(gunichar c) {
    const GUnicodeScript script = g_unichar_get_script(c);
    return script == G_UNICODE_SCRIPT_HAN || script == G_UNICODE_SCRIPT_HIRAGANA ||
           script == G_UNICODE_SCRIPT_KATAKANA || script == G_UNICODE_SCRIPT_THAI;
}

/// The length of one of the shaper's units in a text of `fontSize`.
float UnitAt(float fontSize) {
    return fontSize / kShapingSize / PANGO_SCALE;
}

}  // namespace

/// Keeps Pango out of the header. The text is shaped once, unbroken, and each line that it is broken into is shaped
/// again on its own. Pango never wraps a line itself: the layout has chosen the breaks, and Pango's own search for a
/// place to break, once told where it may not, can end in an assertion that takes the process down with it.
class TextLayout::Shaper {
public:
    /// A line as it is drawn. `line` belongs to a layout of the characters from byte `offset` of the text on; `begin`
    /// and `end` are the bytes of the text that it holds, blanks at its end included.
    struct ShapedLine {
        PangoLayoutLine* line;
        size_t offset;
        size_t begin;
        size_t end;
    };

    Shaper(const Markup& markup, const TextStyle& style)
        : _layout(pango_layout_new(SharedContext())), _attributes(pango_attr_list_new()), _text(markup.text) {
        const Font& font = style.font ? *style.font : Font::Default();
        const Owned<PangoFontDescription, pango_font_description_free> face(pango_font_description_new());
        pango_font_description_set_family(face.get(), font.families);
        pango_font_description_set_weight(face.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(face.get(), kShapingSize * PANGO_SCALE);
        pango_layout_set_font_description(Layout(), face.get());

        PangoAttrList* attributes = _attributes.get();
        pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string(font.language)));
        pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
        if (style.upperCase) {
            pango_attr_list_insert(attributes, pango_attr_text_transform_new(PANGO_TEXT_TRANSFORM_UPPERCASE));
        }
        for (const Markup::Span& span : markup.spans) AddSpan(attributes, span);
        pango_layout_set_attributes(Layout(), attributes);
        pango_layout_set_auto_dir(Layout(), FALSE);
        pango_layout_set_text(Layout(), _text.data(), static_cast<int>(_text.size()));
        ShowWhole();
    }

    /// The unbroken text.
    PangoLayout* Layout() const { return _layout.get(); }

    /// Of the unbroken text: one for each paragraph.
    std::vector<PangoLayoutLine*> WholeLines() const {
        std::vector<PangoLayoutLine*> lines;
        for (GSList* node = pango_layout_get_lines_readonly(Layout()); node; node = node->next) {
            lines.push_back(static_cast<PangoLayoutLine*>(node->data));
        }
        return lines;
    }

    /// The lines drawn now.
    const std::vector<ShapedLine>& Shown() const { return _shown; }

    /// Shows the paragraphs unbroken.
    void ShowWhole() {
        _shown.clear();
        for (PangoLayoutLine* line : WholeLines()) ShowWholeLine(line);
    }

    void ShowWholeLine(PangoLayoutLine* line) {
        const auto begin = static_cast<size_t>(line->start_index);
        _shown.push_back({line, 0, begin, begin + static_cast<size_t>(line->length)});
    }

    /// Starts the lines anew; `Show` and `ShowWholeLine` add them.
    void ClearShown() { _shown.clear(); }

    /// Adds a line of the bytes `begin` to before `end`, of which those from `shapedEnd` on are blanks that hang out.
    void Show(size_t begin, size_t shapedEnd, size_t end) {
        auto found = _pieces.find({begin, shapedEnd});
        if (found == _pieces.end()) found = _pieces.emplace(std::pair(begin, shapedEnd), Piece(begin, shapedEnd)).first;
        // A piece is one line, but should Pango see a break that the layout did not, it shows both.
        GSList* node = pango_layout_get_lines_readonly(found->second.get());
        for (; node; node = node->next) {
            auto* line = static_cast<PangoLayoutLine*>(node->data);
            const size_t from = begin + static_cast<size_t>(line->start_index);
            const size_t to = node->next ? from + static_cast<size_t>(line->length) : end;
            _shown.push_back({line, begin, from, to});
        }
    }

private:
    /// A layout of the bytes `begin` to before `end` alone, with the attributes that cover them.
    Owned<PangoLayout, g_object_unref> Piece(size_t begin, size_t end) const {
        Owned<PangoLayout, g_object_unref> piece(pango_layout_new(pango_layout_get_context(Layout())));
        pango_layout_set_font_description(piece.get(), pango_layout_get_font_description(Layout()));
        const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
        GSList* all = pango_attr_list_get_attributes(_attributes.get());
        for (GSList* node = all; node; node = node->next) {
            auto* attribute = static_cast<PangoAttribute*>(node->data);
            if (attribute->start_index >= std::max(end, begin + 1) || attribute->end_index <= begin) {
                pango_attribute_destroy(attribute);
                continue;
            }
            attribute->start_index = static_cast<guint>(std::max<size_t>(attribute->start_index, begin) - begin);
            if (attribute->end_index != PANGO_ATTR_INDEX_TO_TEXT_END) {
                attribute->end_index = static_cast<guint>(std::min<size_t>(attribute->end_index, end) - begin);
            }
            pango_attr_list_insert(attributes.get(), attribute);
        }
        g_slist_free(all);
        pango_layout_set_attributes(piece.get(), attributes.get());
        pango_layout_set_auto_dir(piece.get(), FALSE);
        pango_layout_set_text(piece.get(), _text.data() + begin, static_cast<int>(end - begin));
        return piece;
    }

    Owned<PangoLayout, g_object_unref> _layout;
    Owned<PangoAttrList, pango_attr_list_unref> _attributes;
    std::string _text;
    /// The lines shaped so far, by their bytes: shrinking the text to fit often breaks it at the same places again.
    std::map<std::pair<size_t, size_t>, Owned<PangoLayout, g_object_unref>> _pieces;
    std::vector<ShapedLine> _shown;
};

TextLayout::TextLayout(std::string_view text, const TextStyle& style, Vec2 box) : _style(style), _box(box) {
    const Markup markup = style.richText ? Markup::Parse(text) : Markup::Literal(text);
    _plainText = markup.text;
    _shaper = std::make_unique<Shaper>(markup, style);
    if (style.wrap) {
        std::vector<std::pair<size_t, size_t>> marked;
        for (const Markup::Span& span : markup.spans) marked.emplace_back(span.begin, span.end);
        const Font& font = style.font ? *style.font : Font::Default();
        _breaks = std::make_unique<LineBreaks>(_plainText, font.language, marked);
        MeasureCharacters();
    }
    ShrinkToFit();
    for (const Markup::Span& span : markup.spans) {
        if (span.tag == Markup::Tag::Link) FindLink(span.id, static_cast<int>(span.begin), static_cast<int>(span.end));
    }
}

TextLayout::~TextLayout() = default;

void TextLayout::ShrinkToFit() {
    const float smallest = std::max(_style.size * _style.minScale, 1.0f);
    // A word that leans back is kept with the word before it only where that costs no shrinking.
    const auto breakLines = [&](float fontSize) {
        _leaningLoosened = false;
        BreakLines(fontSize);
        if (Overflows() && _breaks && _breaks->HasLeaningBack()) {
            _leaningLoosened = true;
            BreakLines(fontSize);
        }
    };
    breakLines(std::max(_style.size, smallest));
    while (Overflows() && _fontSize > smallest) breakLines(std::max(_fontSize * kShrinkStep, smallest));
    if (_style.wrap && Size().x > _box.x + kFitTolerance) BreakLines(_fontSize, true);
}

void TextLayout::MeasureCharacters() {
    const std::vector<size_t>& offsets = _breaks->Offsets();
    int count = 0;
    const PangoLogAttr* breaks = pango_layout_get_log_attrs_readonly(_shaper->Layout(), &count);
    _characterSpans.assign(offsets.size() - 1, {});
    const Owned<PangoLayoutIter, pango_layout_iter_free> iter(pango_layout_get_iter(_shaper->Layout()));
    do {
        // In the order shown, which runs backwards through a stretch written right to left.
        const auto index = static_cast<size_t>(pango_layout_iter_get_index(iter.get()));
        const auto found = std::ranges::lower_bound(offsets, index);
        const auto i = static_cast<size_t>(found - offsets.begin());
        if (i == _characterSpans.size() || *found != index) continue;
        PangoRectangle extents;
        pango_layout_iter_get_char_extents(iter.get(), &extents);
        const bool known = static_cast<int>(i) < count;
        _characterSpans[i] = {static_cast<float>(std::min(extents.x, extents.x + extents.width)),
                              static_cast<float>(std::max(extents.x, extents.x + extents.width)),
                              static_cast<bool>(g_unichar_isspace(g_utf8_get_char(_plainText.data() + index))),
                              known && breaks[i].is_line_break, known && breaks[i].is_char_break};
    } while (pango_layout_iter_next_char(iter.get()));

    const size_t characters = _characterSpans.size();
    _widthsBefore.assign(characters + 1, 0);
    _inkEnds.assign(characters + 1, 0);
    _wordStarts.assign(characters + 1, 0);
    for (size_t c = 0; c < characters; ++c) {
        const CharacterSpan& span = _characterSpans[c];
        _widthsBefore[c + 1] = _widthsBefore[c] + (span.right - span.left);
        _inkEnds[c + 1] = span.blank ? _inkEnds[c] : c + 1;
        _wordStarts[c + 1] = _wordStarts[c] + (!span.blank && c > 0 && _characterSpans[c - 1].blank);
    }

    // Pango's paragraphs, which end at more than a newline; a line of the unbroken text is one of them.
    const auto characterAt = [&](size_t offset) {
        return static_cast<size_t>(std::ranges::lower_bound(offsets, offset) - offsets.begin());
    };
    for (PangoLayoutLine* line : _shaper->WholeLines()) {
        const auto begin = static_cast<size_t>(line->start_index);
        const std::string_view text(_plainText.data() + begin, static_cast<size_t>(line->length));
        bool spacedWords = true;
        for (const char* c = text.data(); c < text.data() + text.size(); c = g_utf8_next_char(c)) {
            spacedWords =
                spacedWords && !IsVietnameseLetter(g_utf8_get_char(c)) && !IsOfUnspacedScript(g_utf8_get_char(c));
        }
        _paragraphs.push_back(
            {characterAt(begin), characterAt(begin + static_cast<size_t>(line->length)), spacedWords});
    }
}

float TextLayout::WidthOf(size_t first, size_t end) const {
    // Summed rather than taken from end to end, which a line of mixed directions may put in any order.
    end = std::max(first, _inkEnds[end]);
    return _widthsBefore[end] - _widthsBefore[first];
}

Break TextLayout::LevelAt(size_t character) const {
    const size_t offset = _breaks->Offsets()[character];
    const Break level = _breaks->At(offset);
    // Loosened, a word that leans back is as free of the word before it as any other.
    if (_leaningLoosened && _breaks->LeansBack(offset) && (level == Break::Cling || level == Break::InsideMarkCling)) {
        return level == Break::Cling ? Break::Phrase : Break::InsideMark;
    }
    return level;
}

void TextLayout::ChooseBreaks(float fontSize, bool insideWords) {
    if (!_breaks ||
        (_breaksChosenFor == fontSize && _breaksInsideWords == insideWords && _breaksLoosened == _leaningLoosened)) {
        return;
    }
    _breaksChosenFor = fontSize;
    _breaksInsideWords = insideWords;
    _breaksLoosened = _leaningLoosened;
    const std::vector<size_t>& offsets = _breaks->Offsets();
    const float room = (_box.x + kFitTolerance / 2) / UnitAt(fontSize);
    const size_t count = _characterSpans.size();
    // What no line may start with, whatever else gives, such as a no-break space.
    const auto glued = [&](size_t i) { return _breaks->IsGlued(offsets[i]); };
    _starts.assign(count + 1, Start::No);
    for (size_t i = 0; i < count; ++i) {
        if (_characterSpans[i].mayStartLine && !glued(i)) _starts[i] = Start::Break;
    }

    // A piece that fits stays whole; one that doesn't is cut at the next best places, and a word that fits nowhere
    // is left to break between any two characters, if it must, but never before punctuation that ends a clause.
    const auto cut = [&](auto& self, size_t first, size_t end, Break level) -> void {
        const auto keep = [&] { std::fill(_starts.begin() + first + 1, _starts.begin() + end, Start::No); };
        if (WidthOf(first, end) <= room) return keep();
        if (level == Break::Never) {
            keep();
            if (!insideWords) return;
            for (size_t i = first + 1; i < end; ++i) {
                const CharacterSpan& span = _characterSpans[i];
                if (span.mayCutBefore && !span.blank && !glued(i)) _starts[i] = Start::Cut;
            }
            return;
        }
        const auto next = static_cast<Break>(static_cast<int>(level) + 1);
        size_t from = first;
        for (size_t i = first + 1; i < end; ++i) {
            if (_starts[i] == Start::No || LevelAt(i) > level) continue;
            self(self, from, i, next);
            from = i;
        }
        self(self, from, end, next);
    };
    // Each paragraph is measured on its own, and one that fits on a line needs nothing: it is not wrapped.
    for (const auto& [first, end, spacedWords] : _paragraphs) {
        if (first < end && WidthOf(first, end) > room) cut(cut, first, end, Break::Phrase);
    }
}
namespace {

/// What a reader pays for a line that ends at a place, beside the room that it leaves: a line ends best where a
/// sentence ends, then after a clause, then before a phrase, then between two other words.
constexpr float kBetweenWords = 2;
constexpr float kBeforePhrase = 1.8f;
constexpr float kAfterClause = 1;
/// Only a word that fits on no line is cut.
constexpr float kInsideWord = 20;
/// The flaws of a line, by what they cost a reader, from the least. A word alone on a line, "Tap / to get more!",
/// reads whole but looks thin; a word that leans on its neighbour parted from it, "Finish the / levels", leaves a
/// phrase hanging at the line's end; and a sentence's first words at a line's end, "Welcome! To / play", start a
/// thought that the next line must pick up.
constexpr float kLoneWord = 2.5f;
/// The last word of a paragraph alone, "Relax with a few / levels.", leaves the text trailing off; where spaces part
/// no words, a last line without one is no such word.
constexpr float kLastWordAlone = 3;
constexpr float kLeaningWordParted = 3;
constexpr float kSentenceStartLast = 3.5f;
/// What a line more than the fewest costs a reader, beside its flaws: it is taken only where it spares more than that,
/// as a sentence's first words or a parted word for nothing, or a sentence's first words for a lone word.
constexpr float kLineMore = 0.75f;
constexpr size_t kDanglingWords = 2;
/// Of a line that leaves all its room empty; a line that leaves half costs a quarter of that.
constexpr float kRagged = 4;

bool EndsSentence(gunichar c) {
    return std::u32string_view(U".!?\u2026\u3002\uFF01\uFF1F").find(static_cast<char32_t>(c)) !=
           std::u32string_view::npos;
}

bool EndsClause(gunichar c) {
    return std::u32string_view(U",;:\u2013\u2014\u3001\uFF0C\uFF1A\uFF1B").find(static_cast<char32_t>(c)) !=
           std::u32string_view::npos;
}

}  // namespace

TextLayout::LineCost TextLayout::CostOfLine(size_t first, size_t at, const Paragraph& paragraph, float room) const {
    const size_t paragraphFirst = paragraph.first;
    const size_t paragraphEnd = paragraph.end;
    const std::vector<size_t>& offsets = _breaks->Offsets();
    const auto character = [&](size_t i) { return g_utf8_get_char(_plainText.data() + offsets[i]); };
    const size_t inkEnd = std::max(first, _inkEnds[at]);
    const bool last = at == paragraphEnd;
    LineCost cost;
    const float slack = room > 0 ? std::max(room - WidthOf(first, at), 0.0f) / room : 0;
    const float ragged = !last || _style.align == Align::Center ? kRagged * slack * slack : 0;
    if (inkEnd == first) {
        cost.cost += ragged;
        return cost;
    }
    // What ends the line, past the closing quotes and brackets.
    size_t end = inkEnd - 1;
    while (end > first && (g_unichar_type(character(end)) == G_UNICODE_CLOSE_PUNCTUATION ||
                           g_unichar_type(character(end)) == G_UNICODE_FINAL_PUNCTUATION)) {
        --end;
    }
    const gunichar mark = character(end);
    // A line of one word, where the paragraph has spaces between its words, unless the word is a clause that starts
    // a sentence, as "Tap, / to choose the balls"; the last word of a paragraph is never that.
    size_t before = first;
    while (before > paragraphFirst && _characterSpans[before - 1].blank) --before;
    const bool startsSentence = before == paragraphFirst || EndsSentence(character(before - 1));
    const bool clause = !last && startsSentence && (EndsSentence(mark) || EndsClause(mark));
    const bool oneWord = _wordStarts[inkEnd] == _wordStarts[first + 1];
    // The weight of a lone word stands for the room that it leaves, too, where spaces part words; where they part
    // syllables, as in Vietnamese, a line without one may hold a piece of a word, and in a script that puts none
    // between its words, many words; and a line of a sign alone, as an emoji, holds no word: each costs that room
    // besides.
    const bool lone = oneWord && !clause && _wordStarts[paragraphEnd] > _wordStarts[paragraphFirst + 1];
    const bool holdsWord = std::ranges::any_of(std::views::iota(first, inkEnd),
                                               [&](size_t i) { return g_unichar_isalnum(character(i)) != 0; });
    if (lone) cost.Flaw(last && paragraph.spacedWords ? kLastWordAlone : kLoneWord);
    if (!lone || !paragraph.spacedWords || !holdsWord) cost.cost += ragged;
    if (last) return cost;
    if (_starts[at] == Start::Cut) {
        cost.cost += kInsideWord;
        return cost;
    }
    if (EndsSentence(mark)) return cost;
    // A line that ends after a clause reads as a whole, even where that clause starts a sentence: "Design gesperrt.
    // Spiel weiter, / um es freizuschalten!"
    if (EndsClause(mark)) {
        cost.cost += kAfterClause;
        return cost;
    }
    // The first words of a sentence, left at the end of a line: "Welcome! To / play Vialto".
    for (size_t i = inkEnd - 1, words = 0; i > first && words < kDanglingWords; --i) {
        if (!_characterSpans[i - 1].blank || _characterSpans[i].blank) continue;
        ++words;
        size_t word = i - 1;
        while (word > first && _characterSpans[word - 1].blank) --word;
        if (word == first) break;
        if (EndsSentence(character(word - 1))) {
            cost.Flaw(kSentenceStartLast);
            break;
        }
    }
    // A phrase that starts with a word that leans on the next, such as a preposition, is where a reader pauses:
    // "Play and reach levels / to unlock it!".
    size_t nextWordEnd = at;
    while (nextWordEnd < paragraphEnd && !_characterSpans[nextWordEnd].blank) ++nextWordEnd;
    cost.cost += _breaks->LeansForward(offsets[nextWordEnd]) ? kBeforePhrase : kBetweenWords;
    // A word that leans on the next, such as an article, left at the end of the line, or one that leans on the word
    // before it, such as a postposition, starting the next: "Finish the / levels", "katıldığın / için".
    if (_breaks->LeansForward(offsets[inkEnd]) || _breaks->LeansBack(offsets[at])) {
        cost.Flaw(kLeaningWordParted);
    }
    return cost;
}

TextLayout::Wrapping TextLayout::WrapParagraph(const Paragraph& paragraph, float room) const {
    const auto [first, end, spacedWords] = paragraph;
    std::vector<size_t> places{first};
    for (size_t i = first + 1; i < end; ++i) {
        if (_starts[i] != Start::No) places.push_back(i);
    }
    places.push_back(end);
    // The fewest lines that fit, and of those the breaks that cost the reader least; and the same for one line more.
    // A piece between two places that fits on no line takes a line of its own, too wide.
    struct Best {
        size_t lines = SIZE_MAX;
        float cost = 0;
        float flaws = 0;
        size_t from = 0;
        /// Which of the two ways to the place `from` this one goes on from.
        size_t fromWay = 0;
    };
    // For each place: the fewest lines that reach it, and one more.
    std::vector<std::array<Best, 2>> best(places.size());
    best[0][0] = {0, 0, 0, 0, 0};
    const auto offer = [](std::array<Best, 2>& ways, const Best& way) {
        const auto better = [&](const Best& held) { return way.lines == held.lines && way.cost < held.cost; };
        if (way.lines < ways[0].lines) {
            ways[1] = ways[0].lines == way.lines + 1 ? ways[0] : Best{};
            ways[0] = way;
        } else if (better(ways[0])) {
            ways[0] = way;
        } else if (way.lines == ways[0].lines + 1 && (ways[1].lines == SIZE_MAX || better(ways[1]))) {
            ways[1] = way;
        }
    };
    for (size_t k = 1; k < places.size(); ++k) {
        // A word is cut only on a line of its own: the line that ends inside it starts inside it or with it.
        const bool endsInsideWord = places[k] < end && _starts[places[k]] == Start::Cut;
        for (size_t j = k; j-- > 0;) {
            if (j + 1 < k && WidthOf(places[j], places[k]) > room) break;
            if (j + 1 < k && endsInsideWord && _starts[places[j + 1]] == Start::Break) break;
            if (best[j][0].lines == SIZE_MAX) continue;
            const LineCost line = CostOfLine(places[j], places[k], paragraph, room);
            for (size_t way = 0; way < 2; ++way) {
                const Best& from = best[j][way];
                if (from.lines == SIZE_MAX) continue;
                offer(best[k], {from.lines + 1, from.cost + line.cost, from.flaws + line.flaws, j, way});
            }
        }
    }
    const auto starts = [&](size_t way) {
        std::vector<size_t> found;
        for (size_t k = places.size() - 1; k > 0;) {
            const Best& step = best[k][way];
            found.push_back(places[step.from]);
            k = step.from;
            way = step.fromWay;
        }
        std::ranges::reverse(found);
        if (found.empty()) found.push_back(first);
        return found;
    };
    const std::array<Best, 2>& whole = best.back();
    Wrapping wrapping{.fewest = starts(0), .oneMore = {}};
    if (whole[1].lines != SIZE_MAX && whole[1].flaws + kLineMore < whole[0].flaws) wrapping.oneMore = starts(1);
    return wrapping;
}

void TextLayout::BreakLines(float fontSize, bool insideWords) {
    _fontSize = fontSize;
    ChooseBreaks(fontSize, insideWords);
    const float unit = UnitAt(fontSize);
    if (_breaks && _box.x < kUnbounded) {
        const std::vector<size_t>& offsets = _breaks->Offsets();
        const float room = (_box.x + kFitTolerance / 2) / unit;
        const std::vector<PangoLayoutLine*> whole = _shaper->WholeLines();
        std::vector<Wrapping> wrappings;
        size_t lineCount = 0;
        for (const Paragraph& paragraph : _paragraphs) {
            wrappings.push_back(WrapParagraph(paragraph, room));
            lineCount += wrappings.back().fewest.size();
        }
        // A paragraph takes one line more where the box has room for it, from the first on.
        const float pitch = _style.lineHeight * fontSize;
        const float leading = std::max(_style.lineHeight - 1, 0.0f) * fontSize;
        const auto fits = [&](size_t lines) {
            return pitch * static_cast<float>(lines) - leading <= _box.y + kFitTolerance;
        };
        _shaper->ClearShown();
        for (size_t p = 0; p < _paragraphs.size(); ++p) {
            const auto [first, end, spacedWords] = _paragraphs[p];
            const Wrapping& wrapping = wrappings[p];
            const bool takesOneMore = !wrapping.oneMore.empty() && fits(lineCount + 1);
            lineCount += takesOneMore;
            const std::vector<size_t>& starts = takesOneMore ? wrapping.oneMore : wrapping.fewest;
            if (starts.size() == 1) {
                _shaper->ShowWholeLine(whole[p]);
                continue;
            }
            for (size_t k = 0; k < starts.size(); ++k) {
                const size_t next = k + 1 < starts.size() ? starts[k + 1] : end;
                _shaper->Show(offsets[starts[k]], offsets[std::max(starts[k], _inkEnds[next])], offsets[next]);
            }
        }
    }

    const std::vector<Shaper::ShapedLine>& lines = _shaper->Shown();
    const float pitch = _style.lineHeight * fontSize;
    const float spare = _box.y - pitch * static_cast<float>(lines.size());
    float baseline = _box.y - spare * ShareBefore(_style.verticalAlign) - (pitch + kCapHeight * fontSize) / 2;
    _lines.clear();
    for (const Shaper::ShapedLine& line : lines) {
        PangoRectangle extents;
        pango_layout_line_get_extents(line.line, nullptr, &extents);
        const float length = static_cast<float>(extents.width) * unit;
        _lines.push_back({{(_box.x - length) * ShareBefore(_style.align), baseline}, length});
        baseline -= pitch;
    }
}

void TextLayout::FindLink(std::string id, int begin, int end) {
    Link& link = _links.emplace_back(Link{std::move(id), {}});
    const std::vector<Shaper::ShapedLine>& lines = _shaper->Shown();
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto offset = static_cast<int>(lines[i].offset);
        const int lineStart = offset + lines[i].line->start_index;
        const int first = std::max(begin, lineStart);
        const int last = std::min(end, lineStart + lines[i].line->length);
        if (first >= last) continue;
        const float middle = _lines[i].baselineStart.y + kCapHeight * _fontSize / 2;
        const auto corner = [&](int index, float side) {
            int x = 0;
            pango_layout_line_index_to_x(lines[i].line, index - offset, FALSE, &x);
            return Vec2(_lines[i].baselineStart.x + static_cast<float>(x) * UnitAt(_fontSize),
                        middle + side * _style.lineHeight * _fontSize / 2);
        };
        link.areas.push_back(Rect::Spanning(corner(first, -1), corner(last, 1)));
    }
}

std::vector<std::string> TextLayout::LineTexts() const {
    std::vector<std::string> texts;
    for (const Shaper::ShapedLine& line : _shaper->Shown()) {
        texts.push_back(_plainText.substr(line.begin, line.end - line.begin));
    }
    return texts;
}

Vec2 TextLayout::Size() const {
    return {std::ranges::max(_lines, {}, &Line::width).width,
            _style.lineHeight * _fontSize * static_cast<float>(_lines.size())};
}

bool TextLayout::Overflows() const {
    const Vec2 size = Size();
    // The leading above the first line and below the last may hang over the box.
    const float leading = std::max(_style.lineHeight - 1, 0.0f) * _fontSize;
    return !_plainText.empty() && (size.x > _box.x + kFitTolerance || size.y - leading > _box.y + kFitTolerance);
}

bool TextLayout::HasMissingGlyph() const {
    return pango_layout_get_unknown_glyphs_count(_shaper->Layout()) > 0;
}

int TextLayout::LinkAt(Vec2 point) const {
    const auto hit = std::ranges::find_if(_links, [&](const Link& link) {
        return std::ranges::any_of(link.areas, [&](const Rect& area) { return area.Contains(point); });
    });
    return hit == _links.end() ? -1 : static_cast<int>(hit - _links.begin());
}

Rect TextLayout::InkBounds() const {
    const std::vector<Shaper::ShapedLine>& lines = _shaper->Shown();
    Rect bounds{_lines.front().baselineStart, _lines.front().baselineStart};
    for (size_t i = 0; i < lines.size(); ++i) {
        PangoRectangle ink;
        pango_layout_line_get_extents(lines[i].line, &ink, nullptr);
        const float unit = UnitAt(_fontSize);
        const Vec2 corner = _lines[i].baselineStart + Vec2(ink.x, -ink.y - ink.height) * unit;
        bounds = bounds.Union(Rect::FromSize(corner, Vec2(ink.width, ink.height) * unit));
        for (const Underline& underline : UnderlinesOf(lines[i].line)) {
            const Vec2 start = _lines[i].baselineStart;
            const float shaping = _fontSize / kShapingSize;
            bounds = bounds.Union(Rect{start + Vec2(underline.left, -underline.top - underline.thickness) * shaping,
                                       start + Vec2(underline.right, -underline.top) * shaping});
        }
    }
    bounds.min.y -= _style.effects.shadow * _fontSize;
    return bounds.Grown(Vec2(_style.effects.outline * _fontSize));
}

TextLayout::RasterPlan TextLayout::PlanRaster(float scale) const {
    constexpr float kMarginPixels = 2;
    const Rect ink = InkBounds();
    scale = std::min(scale, (kMaxRasterSide - 4 * kMarginPixels) / std::max({ink.Width(), ink.Height(), 1.0f}));
    const Rect pixels = Rect{glm::floor(ink.min * scale), glm::ceil(ink.max * scale)}.Grown(Vec2(kMarginPixels));
    return {.pixels = pixels, .scale = scale, .area = {pixels.min / scale, pixels.max / scale}};
}

TextLayout::Raster TextLayout::Rasterize(float scale) const {
    const RasterCount::Scope counted;
    const RasterPlan plan = PlanRaster(scale);
    scale = plan.scale;
    const Rect& pixels = plan.pixels;
    const int width = static_cast<int>(pixels.Width());
    const int height = static_cast<int>(pixels.Height());

    const int oversampling = OversamplingFor(scale * _fontSize);
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * oversampling, height));
    const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
    cairo_set_line_join(cairo.get(), CAIRO_LINE_JOIN_ROUND);
    const std::vector<Shaper::ShapedLine>& lines = _shaper->Shown();
    const float zoom = scale * _fontSize / kShapingSize;
    for (const auto paint : {PaintShadow, PaintOutline, PaintLetters, PaintUnderlines}) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Vec2 start = _lines[i].baselineStart * scale;
            cairo_identity_matrix(cairo.get());
            cairo_scale(cairo.get(), oversampling, 1);
            cairo_translate(cairo.get(), start.x - pixels.min.x, std::round(pixels.max.y - start.y));
            cairo_scale(cairo.get(), zoom, zoom);
            paint(cairo.get(), lines[i].line, _style);
        }
    }
    return {Squeeze(surface.get(), width, height), plan.area};
}

}  // namespace vialto
