// Rich text: translations and remote texts carry tags and links, and a translator's slip must not break a screen.
// Each input is taken apart, then shaped and broken into lines in a narrow box that makes it wrap and shrink.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/markup.hpp"
#include "engine/text/text_layout.hpp"
#include "fuzz_support.hpp"

namespace vialto {
namespace {

constexpr Vec2 kNarrowBox = {300, 200};

void Parse(std::string_view source) {
    const Markup markup = Markup::Parse(source);
    for (const Markup::Span& span : markup.spans) {
        if (span.begin > span.end || span.end > markup.text.size()) std::abort();
    }
    if (Markup::Literal(source).text.size() < markup.text.size()) std::abort();
}

void Layout(std::string_view source) {
    const TextLayout layout(source, {.size = 40, .minScale = 0.5f, .wrap = true}, kNarrowBox);
    for (const TextLayout::Link& link : layout.Links()) {
        for (const Rect& area : link.areas) layout.LinkAt(area.Center());
    }
}

}  // namespace
}  // namespace vialto

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    fuzz::QuietLog();
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    Parse(source);
    Layout(source);
    fuzz::ExpectNothingCaught();
    return 0;
}
