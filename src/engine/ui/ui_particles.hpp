#pragma once

#include <utility>

#include "engine/render/particle_emitter.hpp"
#include "engine/ui/visual.hpp"

namespace vialto {

/// A particle effect on a canvas, around its object. It waits for `Play`, and is cleared when it is switched off.
class UiParticles final : public Visual, public ParticleEmitter {
public:
    explicit UiParticles(ParticleSettings settings) : ParticleEmitter(std::move(settings)) {}

    void Paint(Painter& painter, const Affine& toScreen, float alpha) override {
        Draw(painter, toScreen, Color::White().WithAlpha(alpha));
    }

private:
    void OnDisable() override { Clear(); }
};

}  // namespace vialto
