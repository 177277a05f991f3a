/*
 * Pins down the exact output of the formatting, encoding, time and number helpers, mainly at the
 * edges where similar functions differ. Expected values are written out as literals, so a change
 * in any stored or sent form shows up here.
 */
#include "base/text.hpp"

#include <gtest/gtest.h>

#include "base/encoding.hpp"
#include "base/format.hpp"

namespace vialto::test {
namespace {

TEST(Format, GivesTheStoredAndSentForms) {
    // Halves round away from zero as the decimal reads, so 2.675 gives 2.68 although its double
    // lies just below. Inserted arguments are not expanded again, and placeholders or escapes that
    // make no sense stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        {ToText(true), "True"},
        {ToText("text"), "text"},
        {ToText(3.0), "3"},
        {ToText(0.1f), "0.1"},
        {ToText(0.00001), "1E-05"},
        {Fixed(0.125, 2), "0.13"},
        {Fixed(2.675, 2), "2.68"},
        {Fixed(-2.5, 0), "-3"},
        {Fixed(-0.001, 2), "0.00"},
        {FormatPattern("{1}/{0} {{0}} {2} {x", "{1}", 7), "7/{1} {0} {2} {x"},
        {PercentEncode("a b&ü\n"), "a%20b%26%C3%BC%0A"},
        {PercentDecode("a%20b%zz%2"), "a b%zz%2"},
        {Base64Encode("any c"), "YW55IGM="},
        {Base64Decode("-_8").value_or(""), "\xFB\xFF"},
        {Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72"},
        {Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, TimesRoundTripAndImpossibleOnesAreRefused) {
    constexpr std::string_view kPattern = "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(ParseTime("2024-02-29 23:59:01", kPattern), LocalTime(1709251141s));
    // 2023 has no 29 February, and hour 24 is refused rather than carried into the next day.
    for (const char* bad : {"2023-02-29 10:00:00", "2024-01-01 24:00:00", "2024/01/01 10:00:00", "soon", ""}) {
        EXPECT_FALSE(ParseTime(bad, kPattern)) << bad;
    }
}

TEST(Text, NumbersAreReadWholeOrNotAtAll) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseDouble("-1.5e2"), -150);
    for (const char* bad : {"", "1x", "1.0", "+-1", "2147483648"}) EXPECT_FALSE(ParseInt(bad)) << bad;
    for (const char* bad : {"1,5", "nan", "1e999"}) EXPECT_FALSE(ParseDouble(bad)) << bad;
}

TEST(Text, LimitsCountUtf16UnitsAndNeverSplitACharacter) {
    constexpr std::string_view kText = "a日😀b";
    EXPECT_EQ(Utf16Length(kText), 5u);
    // The emoji takes units 3 and 4, so a limit of 3 stops before it.
    EXPECT_EQ(TruncateUtf16(kText, 3), "a日");
    EXPECT_EQ(TruncateUtf16(kText, 4), "a日😀");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(kText)), kText);
    // The two invalid bytes and the cut-off sequence give one replacement each, and the x after
    // them survives.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF\xE6x"), U"\uFFFD\uFFFD\uFFFDx");
}

}  // namespace
}  // namespace vialto::test
