#pragma once

/// The sorting orders of the board's layer, back to front.
namespace vialto::game::DrawOrder {

inline constexpr int kBackEffect = -1;
inline constexpr int kTube = 0;
inline constexpr int kBall = 1;
inline constexpr int kBallMask = 2;
inline constexpr int kHighlight = 3;
inline constexpr int kOrnament = 4;
inline constexpr int kFrontEffect = 5;
/// A ball that is lifted or flying.
inline constexpr int kLiftedBall = 1000;

}  // namespace vialto::game::DrawOrder
