/*
 * Builds three particle systems as children of a tube, once, and moves two of them whenever the
 * tube's slot count changes. ResetEffect has to run before PlayComplete, because the size it
 * stores decides whether the front burst plays. Knocks need no such preparation, since each brings
 * its own position.
 */
#include "game/puzzle/board/bottle_effect.hpp"

#include <algorithm>

#include "engine/render/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/data/game_settings.hpp"
#include "game/puzzle/board/draw_order.hpp"
#include "game/puzzle/board/tube_geometry.hpp"

namespace vialto::game {
namespace {

constexpr int kClassicSize = 4;

ParticleSystem& AddParticles(SceneObject& tube, std::string name, const ParticleSettings& settings, int order) {
    return tube.AddChild(std::move(name)).Add<ParticleSystem>(settings, GameSettings::EntitySortingLayer, order);
}

bool HasOwnEffect(int size) {
    return size <= kClassicSize || size == 6 || size == 8;
}

}  // namespace

BottleEffect::BottleEffect(SceneObject& tube, const EffectTuning& tuning)
    : _foreCompleteParticle(AddParticles(tube, "ForeComplete", tuning.foreComplete, DrawOrder::kFrontEffect)),
      _backCompleteParticle(AddParticles(tube, "BackComplete", tuning.backComplete, DrawOrder::kBackEffect)),
      _knockParticle(AddParticles(tube, "Knock", tuning.knock, DrawOrder::kFrontEffect)) {}

void BottleEffect::ResetEffect(int size) {
    _maxSize = size;
    if (!HasOwnEffect(size)) return;
    constexpr float kBelowMiddle = 0.02f;
    // Sizes below four are treated as four, so the glow behind a short tube sits as high as behind
    // a classic one. With slots 1.2 apart, sizes 2 and 4 both give 2.4, and size 6 gives 3.6.
    const float middle = static_cast<float>(std::max(size, kClassicSize)) * TubeGeometry::kSlotPitch / 2;
    _backCompleteParticle->Object().SetLocalPosition({0, middle - kBelowMiddle});
    _foreCompleteParticle->Object().SetLocalPosition({0, TubeGeometry::MouthHeight(size)});
}

void BottleEffect::PlayComplete(Color color) {
    _foreCompleteParticle->SetStartColor(color);
    _backCompleteParticle->SetStartColor(color);
    if (HasOwnEffect(_maxSize)) _foreCompleteParticle->Play();
    _backCompleteParticle->Play();
}

void BottleEffect::PlayKnock(Vec2 pos) {
    // This is a world position, unlike the local ones set in ResetEffect.
    _knockParticle->Object().SetPosition(pos);
    _knockParticle->Play();
}

}  // namespace vialto::game
