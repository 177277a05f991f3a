#include "base/json.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

namespace vialto {
namespace {

/// The quickest of a few parses of a list of `count` small objects, in seconds.
double ParseTime(int count) {
    std::string text = "[";
    for (int entry = 0; entry < count; ++entry) text += R"({"file":"Preferences/user.prefs","size":17},)";
    text.back() = ']';
    double quickest = 1e9;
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

TEST(Json, DepthIsRefusedAtTheDoor) {
    EXPECT_EQ(ParseJson(std::string(101, '[') + std::string(101, ']')).size(), 1u);
    EXPECT_THROW(ParseJson(std::string(102, '[') + std::string(102, ']')), JsonError);
    EXPECT_THROW(ParseJson(std::string(1'000'000, '{')), JsonError);
    EXPECT_THAT([] { ParseJson(R"({"a":)"); }, testing::ThrowsMessage<JsonError>(testing::StartsWith("parse error")));
}

}  // namespace
}  // namespace vialto
