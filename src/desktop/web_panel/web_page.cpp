/*
 * Turns HTML into a title and a flat list of text blocks in one forward pass. The loop in Read
 * gathers text up to the next '<', then ReadTag moves past that tag, and a tag that bounds a block
 * sends the gathered text through EndBlock and Readable. Tags are matched in a lower-case copy
 * while text is taken from the original, so one position serves both as long as the two stay
 * equally long.
 */
#include "desktop/web_panel/web_page.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/text.hpp"

namespace vialto::desktop {
namespace {

constexpr size_t kMostBlocks = 400;
constexpr size_t kLongestBlock = 3000;
constexpr std::string_view kBlanks = " \t\r\n";

/// With entities resolved and each run of blanks made one.
std::string Readable(std::string_view raw) {
    constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&lt;", "<"},   {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
        {"&apos;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    std::string text;
    for (const char byte : Trim(raw)) {
        const bool isBlank = kBlanks.find(byte) != std::string_view::npos;
        if (!isBlank || !text.ends_with(' ')) text += isBlank ? ' ' : byte;
    }
    // "&amp;" is last in the table so that nothing is resolved twice: "&amp;lt;" ends as "&lt;",
    // not as "<".
    for (const auto& [entity, character] : kEntities) text = ReplaceAll(text, entity, character);
    return std::string(TruncateUtf16(text, kLongestBlock));
}

bool IsHeading(std::string_view tag) {
    return tag.size() == 2 && tag[0] == 'h' && std::isdigit(static_cast<unsigned char>(tag[1]));
}

bool StartsBlock(std::string_view tag) {
    constexpr std::string_view kTags[] = {"title", "p", "li", "div", "br", "tr", "ul", "ol", "section", "body"};
    return IsHeading(tag) || std::ranges::count(kTags, tag) > 0;
}

class Reader {
public:
    explicit Reader(std::string_view html) : _html(html), _lowerCase(ToLower(html)) {}

    WebPage Read() {
        while (_position < _html.size() && _page.blocks.size() < kMostBlocks) {
            const size_t tag = std::min(_html.find('<', _position), _html.size());
            _text += _html.substr(_position, tag - _position);
            _position = tag;
            if (tag < _html.size()) ReadTag();
        }
        // Text after the last tag has no tag to end it. If the loop stopped at kMostBlocks, the
        // text has just been taken, so this adds no block beyond the limit.
        EndBlock();
        return std::move(_page);
    }

private:
    void ReadTag() {
        const std::string_view rest = std::string_view(_lowerCase).substr(_position + 1);
        const bool closes = rest.starts_with('/');
        const std::string_view inside = rest.substr(closes ? 1 : 0);
        const std::string name(inside.substr(0, inside.find_first_of(" \t\r\n/>")));

        // Must come before the search for ">", because a comment may hold whole tags.
        if (rest.starts_with("!--")) return SkipPast("-->");
        // Moves to the closing tag, whose ">" the next line then skips, so code never reaches the
        // text. Without a closing tag the rest of the page is dropped.
        if (!closes && (name == "script" || name == "style")) SkipPast("</" + name);
        SkipPast(">");
        if (!StartsBlock(name)) return;
        EndBlock();
        // A "br" ends the block but keeps its kind: "<li>a<br>b" gives two items. After a closing
        // tag, text is a plain paragraph again.
        if (closes || name != "br") _block = closes ? "" : name;
    }

    void SkipPast(const std::string& end) {
        const size_t found = _lowerCase.find(end, _position);
        _position = found == std::string::npos ? _html.size() : found + end.size();
    }

    void EndBlock() {
        std::string text = Readable(std::exchange(_text, {}));
        if (text.empty()) return;
        if (_block == "title") {
            _page.title = std::move(text);
        } else {
            using Kind = WebPage::Kind;
            const Kind plain = _block == "li" ? Kind::Item : Kind::Paragraph;
            _page.blocks.push_back({IsHeading(_block) ? Kind::Heading : plain, std::move(text)});
        }
    }

    std::string_view _html;
    std::string _lowerCase;
    size_t _position = 0;
    std::string _block;  ///< The tag that the text being gathered is in.
    std::string _text;
    WebPage _page;
};

}  // namespace

WebPage WebPage::Parse(std::string_view html) {
    return Reader(html).Read();
}

}  // namespace vialto::desktop
