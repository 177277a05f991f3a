#include <gmock/gmock.h>

#include "engine/text/markup.hpp"
#include "engine/text/text_layout.hpp"

namespace vialto {
namespace {

constexpr Vec2 kRoomy{2000, 400};

TEST(Markup, TakesOutKnownTagsAndLeavesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a</b><u>b</u><#49AEFE>c</color><color=red>d</color><color=\"#112233\">e", "abcde"},
        {"vector<int> </a> <#12345> <color=nope>", "vector<int> </a> <#12345> <color=nope>"},
        {"1 < 2 <<b>3</b>> <", "1 < 2 <3> <"},
        {"</u>stray", "stray"},
        {"bad \xFF byte", "bad \uFFFD byte"},
    };
    for (const auto& [source, text] : cases) EXPECT_EQ(Markup::Parse(source).text, text);
}

TEST(Markup, ClosesTheInnermostTagOfAKindAndRunsOpenOnesToTheEnd) {
    const Markup markup = Markup::Parse("<#FF0000>a<#00FF00>b<link=\"01\">c</color>d</link>e");
    std::vector<std::string> covered;
    for (const auto& span : markup.spans) covered.push_back(markup.text.substr(span.begin, span.end - span.begin));
    EXPECT_THAT(covered, testing::ElementsAre("abcde", "bc", "cd"));
    EXPECT_EQ(markup.spans[1].color, Color::Rgb(0x00FF00));
    EXPECT_EQ(markup.spans[2].id, "01");
}

TEST(TextLayout, EveryFontShowsEveryScript) {
    for (const char* name : {"NotoSans", "NotoSansJP", "NotoSansKR", "NotoSansThai", "NotoSansTC"}) {
        const TextStyle style{.font = Font::Find(name)};
        ASSERT_NE(style.font, nullptr) << name;
        EXPECT_FALSE(TextLayout("Cấp Уровень ระดับ レベル 레벨 關卡", style, kRoomy).HasMissingGlyph()) << name;
    }
    EXPECT_TRUE(TextLayout("\U0010FF00", {}, kRoomy).HasMissingGlyph());
}

TEST(TextLayout, WrapsScriptsThatHaveNoSpaces) {
    for (const char* text : {"แตะที่หลอดเพื่อย้ายลูกบอลไปยังหลอดอื่น", "同じ色のボールの上にだけ置くことができます"}) {
        const TextLayout layout(text, {.size = 50, .wrap = true}, {400, 600});
        EXPECT_GT(layout.LineCount(), 1) << text;
        EXPECT_FALSE(layout.Overflows()) << text;
    }
}

TEST(TextLayout, EvensOutCentredLinesWithoutSplittingAMarkedWord) {
    const TextLayout layout("一二三四五六七八九十", {.size = 50, .wrap = true}, {460, 600});
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_NEAR(layout.Size().x, 250, 1);
    EXPECT_NEAR(TextLayout("一二三四<u>五六七</u>八九十", {.size = 50, .wrap = true}, {460, 600}).Size().x, 300, 1);
}

TEST(TextLayout, ShrinksBeforeItBreaksAWordAndReportsWhatStillDoesNotFit) {
    const char* word = "Datenschutzeinstellungen";
    const TextLayout shrunk(word, {.size = 60, .minScale = 0.5f, .wrap = true}, {500, 200});
    EXPECT_EQ(shrunk.LineCount(), 1);
    EXPECT_THAT(shrunk.Size().x, testing::AllOf(testing::Gt(460), testing::Lt(501)));

    EXPECT_EQ(TextLayout(word, {.size = 60, .wrap = true}, {500, 200}).LineCount(), 2);
    EXPECT_TRUE(TextLayout(word, {.size = 60, .minScale = 0.9f}, {500, 200}).Overflows());
    EXPECT_TRUE(TextLayout("a\nb\nc", {.size = 60}, {500, 150}).Overflows());
}

TEST(TextLayout, FindsLinksOnEveryLineTheyTouch) {
    const TextLayout layout("mmmm <link=\"01\">mmmm\nmmmm</link> mmmm\n<link=\"02\">mmmm</link>",
                            {.size = 40, .align = Align::Start, .verticalAlign = Align::Start, .lineHeight = 1.25f},
                            {1000, 150});
    EXPECT_EQ(layout.LinkAt({70, 125}), -1);
    EXPECT_EQ(layout.LinkAt({230, 125}), 0);
    EXPECT_EQ(layout.LinkAt({70, 75}), 0);
    EXPECT_EQ(layout.LinkAt({230, 75}), -1);
    EXPECT_EQ(layout.LinkAt({70, 25}), 1);
    EXPECT_EQ(layout.LinkAt({230, 25}), -1);
}

TEST(TextLayout, RasterHoldsAllTheInkAtTheScaleAsked) {
    const TextStyle style{.size = 80, .effects = {.outline = 0.1f, .shadow = 0.2f}};
    const auto [bitmap, area] = TextLayout("<#FF0000>Ẫj ปี๊ฎุ</color>", style, kRoomy).Rasterize(1.5f);
    EXPECT_NEAR(bitmap.width, area.Width() * 1.5f, 0.01f);
    EXPECT_THAT(bitmap.pixels, testing::Contains(0xFFFF0000));
    uint32_t rim = 0;
    for (int x = 0; x < bitmap.width; ++x) rim |= bitmap.At(x, 0) | bitmap.At(x, bitmap.height - 1);
    for (int y = 0; y < bitmap.height; ++y) rim |= bitmap.At(0, y) | bitmap.At(bitmap.width - 1, y);
    EXPECT_EQ(rim >> 24, 0u);

    EXPECT_LE(TextLayout(std::string(3000, 'm'), {}, kRoomy).Rasterize(2).bitmap.width, 4096);
}

}  // namespace
}  // namespace vialto
