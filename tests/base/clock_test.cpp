/*
 * Checks against a table that a zone's offset in seconds is rounded to the nearest whole minute,
 * alike on both sides of zero.
 */
#include "base/clock.hpp"

#include <gtest/gtest.h>

namespace vialto::test {
namespace {

TEST(Clock, CountsAZoneInTheNearestWholeMinutes) {
    using std::chrono::hours;
    using std::chrono::minutes;
    using std::chrono::seconds;
    // 3 h 29 min 40 s is 209 min 40 s, so it counts as 210 where cutting the seconds off would
    // leave 209.
    const std::pair<seconds, minutes> cases[] = {
        {hours(3) + minutes(29) + seconds(40), minutes(210)},
        {-(hours(3) + minutes(29) + seconds(40)), minutes(-210)},
        {minutes(209) + seconds(30), minutes(210)},  // A half goes to the even neighbour...
        {minutes(208) + seconds(30), minutes(208)},  // ...either way.
        {minutes(208) + seconds(29), minutes(208)},
        {hours(3), minutes(180)},
        {seconds(0), minutes(0)},
    };
    for (const auto& [offset, expected] : cases) EXPECT_EQ(WholeMinutesOfOffset(offset), expected) << offset.count();
}

}  // namespace
}  // namespace vialto::test
