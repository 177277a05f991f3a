/*
 * Takes addresses apart into lower-cased scheme and authority, path and decoded query, and checks
 * that a built query reads back the same.
 */
#include "base/uri.hpp"

#include <gtest/gtest.h>

namespace vialto {
namespace {

TEST(Uri, AnAddressIsTakenApart) {
    const Uri uri = Uri::Parse(" KX://Cmd:80/A/b?one=a+b%26c&bare&&one=again#two=2").value();
    EXPECT_EQ(uri.scheme, "kx");
    EXPECT_EQ(uri.authority, "cmd:80");
    EXPECT_EQ(uri.path, "/A/b");
    // Pairs are split before they are decoded, so %26 stays inside the value, and the first of two
    // equal names wins.
    EXPECT_EQ(uri.QueryValue("one"), "a b&c");
    EXPECT_EQ(uri.QueryValue("bare"), "");
    EXPECT_EQ(uri.QueryValue("two"), std::nullopt);

    EXPECT_EQ(Uri::Parse("kx://cmd?x")->path, "/");
    EXPECT_EQ(Uri::Parse("mailto:a@b")->path, "a@b");
    for (const char* text : {"", "word", "://host", "1x://host", "a/b:c"}) EXPECT_FALSE(Uri::Parse(text)) << text;
}

TEST(Uri, AQueryReadsBackAsItWasBuilt) {
    const QueryPairs pairs{{"a b", "1+1=2&é#"}, {"empty", ""}};
    EXPECT_EQ(ParseQuery(BuildQuery(pairs)), pairs);
}

}  // namespace
}  // namespace vialto
