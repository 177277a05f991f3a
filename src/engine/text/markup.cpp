/*
 * Splits a source string in one pass into the text to show and the spans over it. Each bracketed
 * piece that proves to be a tag opens or closes a span at the length the text has so far, so
 * offsets never count the tags; everything else is appended to the text.
 */
#include "engine/text/markup.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/text.hpp"

namespace vialto {
namespace {

using Span = Markup::Span;
using Tag = Markup::Tag;

constexpr std::size_t kStillOpen = std::string::npos;

// Both colour spellings open a Color span, so the closing name "color" also ends one opened by a
// bare hex code.
constexpr std::array<std::pair<std::string_view, Tag>, 4> kTagNames{
    {{"b", Tag::Bold}, {"u", Tag::Underline}, {"color", Tag::Color}, {"link", Tag::Link}}};

// Strips one pair of quotes; a lone quote character is too short to be a pair and stays.
std::string_view Unquote(std::string_view text) {
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return quoted ? text.substr(1, text.size() - 2) : text;
}

/// The span that the tag `<body>` opens at `position`, if it is an opening tag.
std::optional<Span> ParseOpening(std::string_view body, std::size_t position) {
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kLink = "link=";
    if (body == "b") return Span{Tag::Bold, position, kStillOpen};
    if (body == "u") return Span{Tag::Underline, position, kStillOpen};
    if (body.starts_with(kLink)) {
        return Span{Tag::Link, position, kStillOpen, {}, std::string(Unquote(body.substr(kLink.size())))};
    }
    if (body.starts_with(kColor)) {
        body = Unquote(body.substr(kColor.size()));
    } else if (!body.starts_with('#')) {
        return std::nullopt;
    }
    const auto color = Color::Parse(body);
    return color ? std::optional(Span{Tag::Color, position, kStillOpen, *color}) : std::nullopt;
}

/// Applies the tag `<body>` at the end of `markup`; false if it is no tag of ours.
bool ApplyTag(std::string_view body, Markup& markup) {
    if (!body.starts_with('/')) {
        auto span = ParseOpening(body, markup.text.size());
        if (!span) return false;
        markup.spans.push_back(*std::move(span));
        return true;
    }
    const auto tag = std::ranges::find_if(kTagNames, [&](const auto& known) { return known.first == body.substr(1); });
    if (tag == kTagNames.end()) return false;
    // Searching from the back closes the innermost open span of this tag only, so spans of
    // different tags may overlap.
    const auto innermost = std::find_if(markup.spans.rbegin(), markup.spans.rend(), [&](const Span& span) {
        return span.tag == tag->second && span.end == kStillOpen;
    });
    // A closing tag with nothing to close is still consumed and doesn't show.
    if (innermost != markup.spans.rend()) innermost->end = markup.text.size();
    return true;
}

std::string MakeValid(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    std::ranges::replace(characters, U'\0', U'\uFFFD');
    return EncodeUtf8(characters);
}

}  // namespace

Markup Markup::Parse(std::string_view source) {
    const std::string valid = MakeValid(source);
    Markup markup;
    std::string_view rest = valid;
    while (!rest.empty()) {
        // Starting at 1 skips a leading bracket and makes each pass consume something. "a<b>x"
        // splits into "a", the tag and "x"; in "<<b>" the first bracket becomes plain text.
        const std::size_t stop = rest.find_first_of("<>", 1);
        const bool bracketed = rest.front() == '<' && stop != std::string_view::npos && rest[stop] == '>';
        if (bracketed && ApplyTag(rest.substr(1, stop - 1), markup)) {
            rest.remove_prefix(stop + 1);
        } else {
            const std::string_view plain = rest.substr(0, stop);
            markup.text += plain;
            rest.remove_prefix(plain.size());
        }
    }
    // The open marker is the largest size, so the minimum ends unclosed spans at the text's end.
    for (Span& span : markup.spans) span.end = std::min(span.end, markup.text.size());
    return markup;
}

Markup Markup::Literal(std::string_view source) {
    return {MakeValid(source), {}};
}

}  // namespace vialto
