/*
 * Holds the two readers, ParseJson for text and ReadCbor for bytes, to the results of the JSON
 * library itself, and then to the limits set on top of it. Both must refuse input nested too
 * deeply with a JsonError, and parsing a long list must not cost more than its length warrants.
 */
#include "base/json.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vialto {
namespace {

/// The quickest of a few parses of a list of `count` small objects, in seconds.
double ParseTime(int count) {
    std::string text = "[";
    for (int entry = 0; entry < count; ++entry) text += R"({"file":"Preferences/user.prefs","size":17},)";
    // Every entry ends in a comma, so the last one becomes the closing bracket. This needs a count
    // of at least 1: with 0 it would overwrite the opening bracket.
    text.back() = ']';
    double quickest = 1e9;
    // The minimum is kept because other load on the machine can only make a run slower.
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ParseJson(text).size(), static_cast<std::size_t>(count));
        quickest = std::min(quickest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return quickest;
}

TEST(Json, ALongListOfObjectsTakesTimeInProportionToItsLength) {
    // Sixteen times as long: about sixteen times the time, where a cost quadratic in the length made it 256.
    EXPECT_LT(ParseTime(16'000) / ParseTime(1'000), 64);
}

TEST(Json, ReadsWhatTheLibraryReadsInTheSameOrder) {
    const std::string text =
        R"({"z": 1, "a": [true, false, null, -7, 18446744073709551615, 2.5e-3, "é\u00e9", [], {}],)"
        R"( "m": {"k": {"deep": [[1], [2, {"x": "y"}]]}, "k2": 0}, "z": "last wins", "": ""})";
    const Json parsed = ParseJson(text);
    EXPECT_EQ(parsed, Json::parse(text));
    EXPECT_EQ(DumpJson(parsed), DumpJson(Json::parse(text)));
    EXPECT_EQ(parsed["z"], "last wins");
    // The number is 2^64 - 1, which no signed 64-bit integer holds.
    EXPECT_TRUE(parsed["a"][4].is_number_unsigned());
    EXPECT_EQ(ParseJson("42"), 42);

    Json binary = parsed;
    // JSON text has no form for raw bytes, so they join only for the CBOR round trip.
    binary["bytes"] = Json::binary({0, 1, 255});
    const std::vector<std::uint8_t> cbor = Json::to_cbor(binary);
    const std::string bytes(cbor.begin(), cbor.end());
    EXPECT_EQ(ReadCbor(bytes), binary);
    EXPECT_THROW(ReadCbor(bytes.substr(0, bytes.size() - 2)), Json::parse_error);
}

TEST(Json, DepthIsRefusedAtTheDoor) {
    EXPECT_EQ(ParseJson(std::string(101, '[') + std::string(101, ']')).size(), 1u);
    EXPECT_THROW(ParseJson(std::string(102, '[') + std::string(102, ']')), JsonError);
    EXPECT_THROW(ParseJson(std::string(1'000'000, '{')), JsonError);
    EXPECT_THAT([] { ParseJson(R"({"a":)"); }, testing::ThrowsMessage<JsonError>(testing::StartsWith("parse error")));

    // Wraps the number 1 in `levels` arrays. With 100 it lies as deep as the innermost empty array
    // of the 101 brackets above, so both readers draw the line at the same depth.
    const auto nested = [](int levels) {
        Json value = 1;
        for (int level = 0; level < levels; ++level) value = Json::array({std::move(value)});
        const std::vector<std::uint8_t> cbor = Json::to_cbor(value);
        return std::string(cbor.begin(), cbor.end());
    };
    EXPECT_EQ(ReadCbor(nested(100)).size(), 1u);
    EXPECT_THROW(ReadCbor(nested(101)), JsonError);
}

}  // namespace
}  // namespace vialto
