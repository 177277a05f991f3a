#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vialto::desktop {

/// The readable part of an HTML page: enough for a policy, and nothing that runs or loads more.
struct WebPage {
    enum class Kind { Paragraph, Heading, Item };

    struct Block {
        friend bool operator==(const Block&, const Block&) = default;

        Kind kind = Kind::Paragraph;
        std::string text;
    };

    /// Takes any bytes. Tags are dropped, and a page too long to draw is cut.
    static WebPage Parse(std::string_view html);

    std::string title;
    std::vector<Block> blocks;
};

}  // namespace vialto::desktop
