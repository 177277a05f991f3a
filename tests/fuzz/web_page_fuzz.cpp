// A page that the terms or the privacy link fetches from outside: read, and each block laid out as the web panel
// lays it out, in the font of the language that the first byte chooses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "desktop/web_panel/web_page.hpp"
#include "desktop/web_panel/web_panel_view.hpp"
#include "engine/text/text_layout.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vialto;
    using desktop::WebPage;
    using desktop::WebPanelView;
    fuzz::QuietLog();
    if (size == 0) return 0;
    constexpr const char* kFonts[] = {"NotoSans", "NotoSansJP", "NotoSansKR", "NotoSansThai", "NotoSansTC"};
    Font::SetDefault(*Font::Find(kFonts[data[0] % std::size(kFonts)]));
    const WebPage page = WebPage::Parse({reinterpret_cast<const char*>(data) + 1, size - 1});
    for (const WebPage::Block& block : page.blocks) {
        const TextStyle& style = WebPanelView::StyleOf(block.kind);
        const std::string text = WebPanelView::ShownText(block);
        // As a label that takes the height that its text needs.
        const float height = TextLayout(text, style, {WebPanelView::kTextWidth, TextLayout::kUnbounded}).Size().y;
        if (!std::isfinite(height)) std::abort();
        const TextLayout shown(text, style, {WebPanelView::kTextWidth, std::ceil(height)});
        shown.PlanRaster(1);
    }
    TextLayout(page.title, {.size = 60, .wrap = true, .richText = false}, {660, 130});
    fuzz::ExpectNothingCaught();
    return 0;
}
