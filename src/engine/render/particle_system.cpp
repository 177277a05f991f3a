/*
 * Draws the effect at its object's place through the main camera, scaling design pixels to world
 * units first.
 */
#include "engine/render/particle_system.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {

void ParticleSystem::Draw(Painter& painter) {
    if (!IsPlaying()) return;
    const Affine designPixels = Affine::From({0, 0}, 0, Vec2(1 / kPixelsPerUnit));
    ParticleEmitter::Draw(painter, Camera::MainView() * Object().LocalToWorld() * designPixels);
}

}  // namespace vialto
