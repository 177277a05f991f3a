/*
 * Parses hand-written HTML with WebPage::Parse and checks the title and the typed blocks of text
 * that come out, for a page that breaks off inside a tag and for one far too long to draw.
 */
#include "desktop/web_panel/web_page.hpp"

#include <gmock/gmock.h>

namespace vialto::desktop {
namespace {

using namespace testing;
using Block = WebPage::Block;
using Kind = WebPage::Kind;

TEST(WebPageTest, KeepsOnlyTheReadableText) {
    const WebPage page = WebPage::Parse(
        "<!DOCTYPE html><TITLE>A &amp;lt; B</TITLE><style>p > a {}</style><script>if (a<b) run('<p>')</script>"
        "<!-- <p>hidden --><h2 id=x>Head</h2><p>one\n   <b>two</b><ul><li>item<br/>more</li></ul>tail <a href=");
    // Entities are decoded once: "&amp;lt;" becomes "&lt;" and is not decoded again to "<".
    EXPECT_EQ(page.title, "A &lt; B");
    EXPECT_THAT(page.blocks,
                ElementsAre(Block{Kind::Heading, "Head"}, Block{Kind::Paragraph, "one two"}, Block{Kind::Item, "item"},
                            Block{Kind::Item, "more"}, Block{Kind::Paragraph, "tail"}));
}

TEST(WebPageTest, CutsWhatIsTooLongToDraw) {
    std::string html = std::string(100'000, 'x');
    for (int i = 0; i < 5000; ++i) html += "<p>x";
    const WebPage page = WebPage::Parse(html);
    EXPECT_LT(page.blocks.size(), 500u);
    EXPECT_LT(page.blocks.front().text.size(), 5000u);
}

}  // namespace
}  // namespace vialto::desktop
