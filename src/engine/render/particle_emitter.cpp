/*
 * Draws a particle effect without keeping any particle between frames. Starting an effect only
 * notes the game time and takes a new seed; drawing works out which indices can be alive by now,
 * then rebuilds each one from its seed, index and age. The same particle rolls the same values in
 * the same order in each frame, so its path is continuous though nothing about it is stored.
 */
#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/assets/assets.hpp"
#include "engine/render/painter.hpp"

namespace vialto {
namespace {

/// The chances of one particle, the same whenever it is drawn. Effects stay out of the game's random source, so that
/// drawing a frame changes nothing else.
class Dice {
public:
    // The seed fills the high half and the index the low, so plays and particles start from
    // different states.
    Dice(uint32_t seed, int64_t particle) : _state((uint64_t{seed} << 32) + static_cast<uint64_t>(particle)) {}

    /// In [0, 1), by SplitMix64.
    float Next() {
        uint64_t bits = _state += 0x9E3779B97F4A7C15;
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        // Keeps 24 bits, as many as a float holds exactly, so the result never rounds up to 1 and
        // the colour index stays in range.
        return static_cast<float>(bits >> 40) / (1 << 24);
    }
    float In(Vec2 range) { return std::lerp(range.x, range.y, Next()); }

private:
    uint64_t _state;
};

// Solved for any age rather than stepped. With drag, the speed decays towards the terminal
// velocity; without it that formula would divide by zero.
Vec2 Travel(Vec2 velocity, const ParticleSettings& settings, float age) {
    const Vec2 pull{0, -settings.gravity};
    if (settings.drag <= 0) return velocity * age + pull * (age * age / 2);
    const Vec2 terminalVelocity = pull / settings.drag;
    return terminalVelocity * age +
           (velocity - terminalVelocity) * ((1 - std::exp(-settings.drag * age)) / settings.drag);
}

// A share of zero never passes its test, so it is never divided by. With a `fadeOut` of 0.3, a
// life of 0.85 gives 0.5.
float Opacity(const ParticleSettings& settings, float life) {
    const float in = life < settings.fadeIn ? life / settings.fadeIn : 1;
    const float out = 1 - life < settings.fadeOut ? (1 - life) / settings.fadeOut : 1;
    return std::min(in, out);
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : _settings(std::move(settings)),
      _sprite(_settings.sprite.empty() ? nullptr : Assets::Load<Sprite>(_settings.sprite)) {}

void ParticleEmitter::Play() {
    static constinit uint32_t plays = 0;
    _seed = ++plays;
    _startedAt = Clock::GameTime();
    _stoppedAt.reset();
}

void ParticleEmitter::Stop() {
    if (_startedAt && !_stoppedAt) _stoppedAt = Clock::GameTime();
}

void ParticleEmitter::Clear() {
    _startedAt.reset();
}

// Needs `_startedAt`. A loop of zero duration counts as a single burst, or it would never end.
double ParticleEmitter::EmissionEnd() const {
    const double natural =
        _settings.loops && _settings.duration > 0 ? std::numeric_limits<double>::max() : _settings.duration;
    return _stoppedAt ? std::min(natural, (*_stoppedAt - *_startedAt).count()) : natural;
}

bool ParticleEmitter::IsPlaying() const {
    return _startedAt && (Clock::GameTime() - *_startedAt).count() - _settings.lifetime.y < EmissionEnd();
}

void ParticleEmitter::Draw(Painter& painter, const Affine& toScreen, Color tint) const {
    if (!IsPlaying() || _settings.count <= 0 || _settings.colors.empty()) return;
    const double time = (Clock::GameTime() - *_startedAt).count();
    const double interval = static_cast<double>(_settings.duration) / _settings.count;
    int64_t first = 0;
    int64_t end = _settings.count;
    if (interval > 0) {
        // Twenty over 2 s are 0.1 s apart: at 1.55 s, with lives up to 1 s, indices 5 to 15 are
        // drawn.
        first = static_cast<int64_t>(std::max(0.0, time - _settings.lifetime.y) / interval);
        end = static_cast<int64_t>(std::ceil(std::min(time, EmissionEnd()) / interval));
    }
    for (int64_t index = first; index < end; ++index) {
        DrawParticle(painter, toScreen, tint, index, static_cast<float>(time - static_cast<double>(index) * interval));
    }
}

void ParticleEmitter::DrawParticle(Painter& painter, const Affine& toScreen, Color tint, int64_t index,
                                   float age) const {
    Dice dice(_seed, index);
    const float lifetime = dice.In(_settings.lifetime);
    // Also keeps a lifetime of zero from being divided by.
    if (age >= lifetime) return;
    const float life = age / lifetime;

    // Braces fix the order of the two rolls, left to right.
    const Vec2 birthplace = _settings.area * Vec2{dice.Next() - 0.5f, dice.Next() - 0.5f};
    const float heading = glm::radians(dice.In(_settings.direction));
    const Vec2 velocity = Vec2{std::cos(heading), std::sin(heading)} * dice.In(_settings.speed);
    const float spin = dice.In(_settings.spin);
    const float angle = spin == 0 ? 0 : dice.Next() * 360 + spin * age;

    // All share the raster of the largest.
    const float largest = std::max(_settings.size.x, _settings.size.y) * std::max(1.0f, _settings.endScale);
    // A width of 21 where the largest is 28 gives 0.75.
    Vec2 scale(dice.In(_settings.size) * std::lerp(1.0f, _settings.endScale, life) / largest);
    if (_settings.flutter > 0) {
        // Squashes the height only; without `abs` it would turn negative for half of each turn.
        scale.y *= std::abs(std::cos(2 * std::numbers::pi_v<float> * (dice.Next() + _settings.flutter * age)));
    }

    Color color =
        tint * _settings.colors[static_cast<size_t>(dice.Next() * static_cast<float>(_settings.colors.size()))];
    color.a *= Opacity(_settings, life);
    const Affine place = toScreen * Affine::From(birthplace + Travel(velocity, _settings, age), angle, scale);
    if (!_sprite) {
        painter.FillRect(Rect::FromCenter({0, 0}, Vec2(largest)), place, color);
        return;
    }
    painter.DrawSprite(
        *_sprite, Rect::FromCenter({0, 0}, _sprite->Size() * (largest / _sprite->Size().x)), place,
        {.tint = color, .additive = _settings.additive, .restScale = glm::length(toScreen.xAxis), .fleeting = true});
}

}  // namespace vialto
