#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "base/color.hpp"
#include "base/geometry.hpp"

namespace vialto {

/// What a particle effect looks like. Lengths are design pixels, times seconds and angles degrees; a pair is the range
/// from which each particle draws its own value. It can be read from JSON.
struct ParticleSettings {
    /// A sprite's address. White sprites take the colour; without one particles are squares.
    std::string sprite;
    /// Each particle takes one of these.
    std::vector<Color> colors{Color::White()};
    bool additive = false;

    /// So many are born, evenly over `duration` (all at once if it is zero), and again and again if it `loops`.
    int count = 20;
    float duration = 0;
    bool loops = false;
    Vec2 lifetime{0.6f, 1.0f};

    /// The box, around the emitter, in which they are born.
    Vec2 area{0, 0};
    /// Anticlockwise from the right.
    Vec2 direction{0, 360};
    Vec2 speed{100, 300};
    /// Downwards, per second squared.
    float gravity = 0;
    /// How quickly the air slows them, per second.
    float drag = 0;

    /// The width at birth, and the share of it that is left at death.
    Vec2 size{16, 28};
    float endScale = 1;
    /// Per second. Spinning particles start at any angle.
    Vec2 spin{0, 0};
    /// Turns per second around their own axis, as paper tumbles.
    float flutter = 0;

    /// The shares of a life spent fading in and out.
    float fadeIn = 0;
    float fadeOut = 0.3f;
};

BOOST_DESCRIBE_STRUCT(ParticleSettings, (),
                      (sprite, colors, additive, count, duration, loops, lifetime, area, direction, speed, gravity,
                       drag, size, endScale, spin, flutter, fadeIn, fadeOut))

}  // namespace vialto
