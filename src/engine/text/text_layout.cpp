#include "engine/text/text_layout.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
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

/// Without hinting, shapes and advances scale exactly. One for each thread, for Pango's font maps are each for one
/// thread; all of them find the same fonts, so a text is laid out alike on every thread.
PangoContext* SharedContext() {
    thread_local PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options.get());
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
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
    if (span.tag == Markup::Tag::Underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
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

/// The length of one of the shaper's units in a text of `fontSize`.
float UnitAt(float fontSize) {
    return fontSize / kShapingSize / PANGO_SCALE;
}

}  // namespace

/// Keeps Pango out of the header.
class TextLayout::Shaper {
public:
    Shaper(const Markup& markup, const TextStyle& style)
        : _layout(pango_layout_new(SharedContext())), _attributes(pango_attr_list_new()) {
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
        pango_layout_set_text(Layout(), markup.text.data(), static_cast<int>(markup.text.size()));
    }

    PangoLayout* Layout() const { return _layout.get(); }

    std::vector<PangoLayoutLine*> Lines() const {
        std::vector<PangoLayoutLine*> lines;
        for (GSList* node = pango_layout_get_lines_readonly(Layout()); node; node = node->next) {
            lines.push_back(static_cast<PangoLayoutLine*>(node->data));
        }
        return lines;
    }

    /// Lets no line start inside any of the byte ranges `unbroken`, besides what the text's own attributes say.
    void KeepWhole(const std::vector<std::pair<size_t, size_t>>& unbroken) const {
        const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_copy(_attributes.get()));
        for (const auto& [begin, end] : unbroken) {
            PangoAttribute* attribute = pango_attr_allow_breaks_new(FALSE);
            attribute->start_index = static_cast<guint>(begin);
            attribute->end_index = static_cast<guint>(end);
            pango_attr_list_insert(attributes.get(), attribute);
        }
        pango_layout_set_attributes(Layout(), attributes.get());
    }

private:
    Owned<PangoLayout, g_object_unref> _layout;
    Owned<PangoAttrList, pango_attr_list_unref> _attributes;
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
    BreakLines(std::max(_style.size, smallest), _box.x);
    while (Overflows() && _fontSize > smallest) BreakLines(std::max(_fontSize * kShrinkStep, smallest), _box.x);
    if (_style.wrap && Size().x > _box.x + kFitTolerance) {
        BreakLines(_fontSize, _box.x, true);
    } else if (_style.wrap && _style.align == Align::Center && LineCount() > 1) {
        BalanceLines();
    }
}

/// Finds the narrowest width that takes no more lines, so that no word is left alone on the last.
void TextLayout::BalanceLines() {
    const int lines = LineCount();
    float tooNarrow = 0;
    float wideEnough = std::min(_box.x, Size().x + _fontSize);
    while (wideEnough - tooNarrow > _fontSize / 2) {
        const float width = (tooNarrow + wideEnough) / 2;
        BreakLines(_fontSize, width);
        (LineCount() > lines ? tooNarrow : wideEnough) = width;
    }
    BreakLines(_fontSize, wideEnough);
}

void TextLayout::MeasureCharacters() {
    const std::vector<size_t>& offsets = _breaks->Offsets();
    int count = 0;
    const PangoLogAttr* breaks = pango_layout_get_log_attrs_readonly(_shaper->Layout(), &count);
    _characterSpans.assign(offsets.size() - 1, {});
    const Owned<PangoLayoutIter, pango_layout_iter_free> iter(pango_layout_get_iter(_shaper->Layout()));
    size_t i = 0;
    do {
        const auto index = static_cast<size_t>(pango_layout_iter_get_index(iter.get()));
        while (i < _characterSpans.size() && offsets[i] < index) ++i;
        if (i == _characterSpans.size() || offsets[i] != index) continue;
        PangoRectangle extents;
        pango_layout_iter_get_char_extents(iter.get(), &extents);
        _characterSpans[i] = {static_cast<float>(std::min(extents.x, extents.x + extents.width)),
                              static_cast<float>(std::max(extents.x, extents.x + extents.width)),
                              static_cast<bool>(g_unichar_isspace(g_utf8_get_char(_plainText.data() + index))),
                              static_cast<int>(i) < count && breaks[i].is_line_break};
    } while (pango_layout_iter_next_char(iter.get()));
}

float TextLayout::WidthOf(size_t first, size_t end) const {
    while (end > first && _characterSpans[end - 1].blank) --end;
    if (end == first) return 0;
    return _characterSpans[end - 1].right - _characterSpans[first].left;
}

void TextLayout::ChooseBreaks(float fontSize, bool insideWords) {
    if (!_breaks || (_breaksChosenFor == fontSize && _breaksInsideWords == insideWords)) return;
    _breaksChosenFor = fontSize;
    _breaksInsideWords = insideWords;
    const std::vector<size_t>& offsets = _breaks->Offsets();
    const float room = (_box.x + kFitTolerance / 2) / UnitAt(fontSize);
    std::vector<std::pair<size_t, size_t>> unbroken;

    // A piece that fits stays whole; one that doesn't is cut at the next best places, and a word that fits nowhere
    // is left to break between any two characters, if it must, but never before punctuation that ends a clause.
    const auto cut = [&](auto& self, size_t first, size_t end, Break level) -> void {
        const auto keep = [&] { unbroken.emplace_back(offsets[first], offsets[end]); };
        if (WidthOf(first, end) <= room) return keep();
        if (level == Break::Never) {
            if (!insideWords) return keep();
            for (size_t i = first + 1; i < end; ++i) {
                if (_breaks->IsGlued(offsets[i])) unbroken.emplace_back(offsets[i - 1], offsets[i + 1]);
            }
            return;
        }
        const auto next = static_cast<Break>(static_cast<int>(level) + 1);
        size_t from = first;
        for (size_t i = first + 1; i < end; ++i) {
            if (!_characterSpans[i].mayStartLine || _breaks->At(offsets[i]) > level) continue;
            self(self, from, i, next);
            from = i;
        }
        self(self, from, end, next);
    };
    // Each paragraph is measured on its own, and one that fits on a line needs nothing: it is not wrapped.
    size_t from = 0;
    const size_t count = _characterSpans.size();
    for (size_t i = 1; i <= count; ++i) {
        if (i < count && _plainText[offsets[i] - 1] != '\n') continue;
        if (WidthOf(from, i) > room) cut(cut, from, i, Break::Phrase);
        from = i;
    }
    // A change of attributes makes Pango shape the text again, which costs more than all the rest.
    if (unbroken == _unbroken) return;
    _unbroken = std::move(unbroken);
    _shaper->KeepWhole(_unbroken);
}

void TextLayout::BreakLines(float fontSize, float width, bool insideWords) {
    _fontSize = fontSize;
    ChooseBreaks(fontSize, insideWords);
    const float unit = UnitAt(fontSize);
    const bool wraps = _style.wrap && width < kUnbounded;
    const float wrapWidth = std::clamp((width + kFitTolerance / 2) / unit, 0.0f, static_cast<float>(G_MAXINT / 2));
    pango_layout_set_wrap(_shaper->Layout(), insideWords ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
    pango_layout_set_width(_shaper->Layout(), wraps ? static_cast<int>(wrapWidth) : -1);

    const std::vector<PangoLayoutLine*> lines = _shaper->Lines();
    const float pitch = _style.lineHeight * fontSize;
    const float spare = _box.y - pitch * static_cast<float>(lines.size());
    float baseline = _box.y - spare * ShareBefore(_style.verticalAlign) - (pitch + kCapHeight * fontSize) / 2;
    _lines.clear();
    for (PangoLayoutLine* line : lines) {
        PangoRectangle extents;
        pango_layout_line_get_extents(line, nullptr, &extents);
        const float length = static_cast<float>(extents.width) * unit;
        _lines.push_back({{(_box.x - length) * ShareBefore(_style.align), baseline}, length});
        baseline -= pitch;
    }
}

void TextLayout::FindLink(std::string id, int begin, int end) {
    Link& link = _links.emplace_back(Link{std::move(id), {}});
    const std::vector<PangoLayoutLine*> lines = _shaper->Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const int first = std::max(begin, lines[i]->start_index);
        const int last = std::min(end, lines[i]->start_index + lines[i]->length);
        if (first >= last) continue;
        const float middle = _lines[i].baselineStart.y + kCapHeight * _fontSize / 2;
        const auto corner = [&](int index, float side) {
            int x = 0;
            pango_layout_line_index_to_x(lines[i], index, FALSE, &x);
            return Vec2(_lines[i].baselineStart.x + static_cast<float>(x) * UnitAt(_fontSize),
                        middle + side * _style.lineHeight * _fontSize / 2);
        };
        link.areas.push_back(Rect::Spanning(corner(first, -1), corner(last, 1)));
    }
}

std::vector<std::string> TextLayout::LineTexts() const {
    std::vector<std::string> texts;
    for (PangoLayoutLine* line : _shaper->Lines()) {
        texts.push_back(_plainText.substr(static_cast<size_t>(line->start_index), static_cast<size_t>(line->length)));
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
    const std::vector<PangoLayoutLine*> lines = _shaper->Lines();
    Rect bounds{_lines.front().baselineStart, _lines.front().baselineStart};
    for (size_t i = 0; i < lines.size(); ++i) {
        PangoRectangle ink;
        pango_layout_line_get_extents(lines[i], &ink, nullptr);
        const float unit = UnitAt(_fontSize);
        const Vec2 corner = _lines[i].baselineStart + Vec2(ink.x, -ink.y - ink.height) * unit;
        bounds = bounds.Union(Rect::FromSize(corner, Vec2(ink.width, ink.height) * unit));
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
    const std::vector<PangoLayoutLine*> lines = _shaper->Lines();
    const float zoom = scale * _fontSize / kShapingSize;
    for (const auto paint : {PaintShadow, PaintOutline, PaintLetters}) {
        for (size_t i = 0; i < lines.size(); ++i) {
            const Vec2 start = _lines[i].baselineStart * scale;
            cairo_identity_matrix(cairo.get());
            cairo_scale(cairo.get(), oversampling, 1);
            cairo_translate(cairo.get(), start.x - pixels.min.x, std::round(pixels.max.y - start.y));
            cairo_scale(cairo.get(), zoom, zoom);
            paint(cairo.get(), lines[i], _style);
        }
    }
    return {Squeeze(surface.get(), width, height), plan.area};
}

}  // namespace vialto
