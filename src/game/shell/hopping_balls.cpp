/*
 * Centres a row of balls around x = 0, then on each frame derives every ball's height from one
 * running clock.
 */
#include "game/shell/hopping_balls.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/kit/kit.hpp"

namespace vialto::game {
namespace {

constexpr float kBallSize = 84;
constexpr float kPitch = 108;
constexpr float kHopHeight = 64;
constexpr Seconds kHopTime = 460ms;
constexpr Seconds kStagger = 110ms;
constexpr Seconds kRound = 1100ms;

}  // namespace

void HoppingBalls::OnCreate() {
    for (int i = 0; i < _count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(_count - 1) / 2) * kPitch;
        const std::string art = fmt::format("BallAtlas_1/Ui_Game_1Ball_{:02}", i + 1);
        _balls.push_back(kit::Picture(Object(), art).Size(kBallSize).At(x, 0));
    }
}

void HoppingBalls::OnFrame() {
    _time += Clock::GameDelta();
    Seconds time(std::fmod(_time.count(), kRound.count()));
    for (const Handle<UiRect>& ball : _balls) {
        const auto share = static_cast<float>(std::clamp(time / kHopTime, 0.0, 1.0));
        // A parabola that is 0 at both ends of the hop and peaks at share 0.5, where 4 * 0.5 * 0.5
        // * 64 = 64.
        ball->SetAnchoredPosition({ball->AnchoredPosition().x, 4 * share * (1 - share) * kHopHeight});
        // Each ball runs 110 ms behind the one before, and rests while its time is negative. Six
        // balls still finish within a round: 5 * 110 + 460 = 1010 ms.
        time -= kStagger;
    }
}

}  // namespace vialto::game
