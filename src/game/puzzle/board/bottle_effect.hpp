#pragma once

#include "base/color.hpp"
#include "base/geometry.hpp"
#include "base/mortal.hpp"
#include "game/puzzle/board/board_tuning.hpp"

namespace vialto {
class ParticleSystem;
class SceneObject;
}  // namespace vialto

namespace vialto::game {

/// The particles of one tube.
class BottleEffect {
public:
    /// Builds them under `tube`.
    BottleEffect(SceneObject& tube, const EffectTuning& tuning);

    /// Places them for a tube of `size` slots.
    void ResetEffect(int size);
    /// Only tubes of up to 4, of 6 and of 8 slots have a burst in front.
    void PlayComplete(Color color);
    /// At a point of the world.
    void PlayKnock(Vec2 pos);

private:
    Handle<ParticleSystem> _foreCompleteParticle;
    Handle<ParticleSystem> _backCompleteParticle;
    Handle<ParticleSystem> _knockParticle;
    int _maxSize = 0;
};

}  // namespace vialto::game
