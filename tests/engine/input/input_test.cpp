/*
 * Feeds raw input events and checks what the polling interface shows in the frames that follow.
 * Fed events wait for a frame, and a press and its release are shown in separate frames.
 */
#include "engine/input/input.hpp"

#include <gmock/gmock.h>

#include "support/frames.hpp"

namespace vialto {
namespace {

using test::RunFrames;

TEST(InputTest, ATapShorterThanAFrameIsSeenWholeAndWhereItHappened) {
    Input::FeedPointerDown({1, 2});
    Input::FeedPointerUp({3, 4});
    Input::FeedPointerMove({5, 6});
    EXPECT_FALSE(Input::PointerIsDown());

    RunFrames();
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_EQ(Input::PointerPosition(), Vec2(1, 2));
    RunFrames();
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_EQ(Input::PointerPosition(), Vec2(3, 4));
    RunFrames();
    EXPECT_FALSE(Input::PointerWentUp());
    // The move fed after the release waits its turn, so the three positions appear in three
    // frames.
    EXPECT_EQ(Input::PointerPosition(), Vec2(5, 6));
}

TEST(InputTest, WhatNobodyReadInItsFrameIsGone) {
    Input::FeedText("ab");
    Input::FeedText("c");
    Input::FeedKey(Key::Enter);
    RunFrames();
    EXPECT_EQ(Input::Text(), "abc");
    EXPECT_TRUE(Input::KeyWentDown(Key::Enter));

    Input::FeedWheel({0, 1});
    Input::FeedPointerDown({0, 0});
    // The first frame shows the wheel and the press, the second drops them; being down is a state
    // and stays.
    RunFrames(2);
    EXPECT_EQ(Input::Wheel(), Vec2(0));
    EXPECT_TRUE(Input::Keys().empty());
    EXPECT_FALSE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerIsDown());
    // The finger is lifted again, so that the next test begins with none on the screen.
    Input::FeedPointerUp({0, 0});
    RunFrames(2);
}

}  // namespace
}  // namespace vialto
