#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.hpp"

namespace vialto {

/// A rich text taken apart into the characters to show and the ranges that its tags cover.
struct Markup {
    enum class Tag { Bold, Underline, Color, Link };

    struct Span {
        Tag tag;
        std::size_t begin;  ///< Byte offsets into `text`.
        std::size_t end;
        Color color = {};     ///< Of a colour.
        std::string id = {};  ///< Of a link.
    };

    std::string text;         ///< Always valid UTF-8.
    std::vector<Span> spans;  ///< In the order in which they open, so an inner span follows its outer one.

    /// Understands `<b>`, `<u>`, `<#RRGGBB>`, `<color=#RRGGBB>`, `<color=name>`, `<link="id">` and their closing
    /// tags. Anything else stays as it is written, and a tag left open runs to the end.
    static Markup Parse(std::string_view source);

    /// Takes `source` as it stands, for text that comes from a user or a log.
    static Markup Literal(std::string_view source);
};

}  // namespace vialto
