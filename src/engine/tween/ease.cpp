/*
 * Turns elapsed time into eased progress. `Evaluate` answers the two ends itself, then sends the
 * times between them to a curve that starts slowly, taken as it is or passed through `Out` or
 * `InOut`, which mirror it. The curves therefore needn't be exact at 0, as `Elastic` isn't.
 * Nothing is stored, so calls don't affect each other.
 */
#include "engine/tween/ease.hpp"

#include <cmath>
#include <numbers>

namespace vialto {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each family is defined by its "in" curve; the other two forms mirror it.
using Curve = float (*)(float);

float Sine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}

float Back(float t) {
    // Negative until t is about 0.63, with its lowest point near -0.1 at t = 0.42; through `Out`
    // that becomes a peak of 1.1.
    constexpr float kOvershoot = 1.70158f;  // Swings a tenth past the end.
    return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

float Elastic(float t) {
    constexpr float kPeriod = 0.3f;
    return std::exp2(10.0f * (t - 1.0f)) * std::cos((t - 1.0f) * 2.0f * kPi / kPeriod);
}

/// A fall followed by three hops, each half as long as the one before.
float Bounce(float t) {
    constexpr float kLength = 2.75f;
    float x = t * kLength;
    // Takes off the hops of 0.25, 0.5 and 1, which leaves a last stretch of 1 for the final rise.
    // For t = 0.5, x is 1.375, then 1.125, then 0.625, inside the hop of 1: 0.625 * 0.375 = 0.23.
    for (float halfHop = 0.125f; halfHop < 1.0f; halfHop *= 2.0f) {
        if (x < 2.0f * halfHop) return x * (2.0f * halfHop - x);
        x -= 2.0f * halfHop;
    }
    return x * (2.0f - x);
}

float Out(Curve in, float t) {
    return 1.0f - in(1.0f - t);
}

float InOut(Curve in, float t) {
    // The halves meet at 0.5. `Quad` at 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2.0f * t) / 2.0f : 1.0f - in(2.0f - 2.0f * t) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float time) {
    if (time <= 0.0f) return 0.0f;
    if (time >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return time;
        case Ease::InSine:
            return Sine(time);
        case Ease::OutSine:
            return Out(Sine, time);
        case Ease::InOutSine:
            return InOut(Sine, time);
        case Ease::InQuad:
            return Quad(time);
        case Ease::OutQuad:
            return Out(Quad, time);
        case Ease::InOutQuad:
            return InOut(Quad, time);
        case Ease::InCubic:
            return Cubic(time);
        case Ease::OutCubic:
            return Out(Cubic, time);
        case Ease::InOutCubic:
            return InOut(Cubic, time);
        case Ease::InBack:
            return Back(time);
        case Ease::OutBack:
            return Out(Back, time);
        case Ease::InOutBack:
            return InOut(Back, time);
        case Ease::OutElastic:
            return Out(Elastic, time);
        case Ease::OutBounce:
            return Out(Bounce, time);
    }
    return time;
}

}  // namespace vialto
