#pragma once

#include <utility>

#include "engine/render/drawable.hpp"
#include "engine/render/particle_emitter.hpp"

namespace vialto {

/// A particle effect in the world. It waits for `Play`, and is cleared when its object is switched off.
class ParticleSystem final : public Drawable, public ParticleEmitter {
public:
    explicit ParticleSystem(ParticleSettings settings, SortingLayer layer = SortingLayer::Effect, int order = 0)
        : Drawable(layer, order), ParticleEmitter(std::move(settings)) {}

    void Draw(Painter& painter) override;

private:
    void OnDisable() override { Clear(); }
};

}  // namespace vialto
