#pragma once

#include <cstdint>
#include <optional>

#include "base/clock.hpp"
#include "engine/render/particle_settings.hpp"
#include "engine/render/sprite.hpp"

namespace vialto {

class Painter;

/// A particle effect that its owner draws, in the world or in the UI. Particles move with the emitter, and each is
/// worked out from the game time when it is drawn: an effect that nobody draws costs nothing.
class ParticleEmitter {
public:
    /// Loads the settings' sprite.
    explicit ParticleEmitter(ParticleSettings settings);

    /// Starts over.
    void Play();
    /// No more are born; the living live on.
    void Stop();
    /// Removes them all at once.
    void Clear();
    /// Whether any particle is alive or still to come.
    bool IsPlaying() const;

    /// Replaces the settings' colours by this one.
    void SetStartColor(Color color) { _settings.colors = {color}; }
    const ParticleSettings& Settings() const { return _settings; }

    /// `toScreen` maps design pixels around the emitter.
    void Draw(Painter& painter, const Affine& toScreen, Color tint = {}) const;

private:
    /// How long after the start particles are still born.
    double EmissionEnd() const;
    void DrawParticle(Painter& painter, const Affine& toScreen, Color tint, int64_t index, float age) const;

    ParticleSettings _settings;
    SpriteRef _sprite;
    std::optional<Seconds> _startedAt;
    std::optional<Seconds> _stoppedAt;
    uint32_t _seed = 0;
};

}  // namespace vialto
