// What the game's screens share beyond the kit.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/kit/kit.hpp"
#include "engine/ui/ui_particles.hpp"
#include "framework/analysis/event_parameter.hpp"

namespace vialto::game {

/// The particle effect `assets/effects/<name>.json`, waiting for `Play`.
Ui<UiParticles> Effect(SceneObject& parent, const std::string& name);

/// A warm glow with slowly turning rays, to set off a prize.
Ui<UiRect> Halo(SceneObject& parent, float size);

/// The coin pill in the safe area's top right corner. It shows the player's coins, and counts along as more land.
Ui<kit::Counter> Wallet(SceneObject& panel);

/// For animation tracks: each sets one property of an object that outlives the clip.
std::function<void(float)> ScaleOf(SceneObject& object);
std::function<void(float)> RotationOf(SceneObject& object);
std::function<void(float)> HeightOf(SceneObject& object);
std::function<void(float)> AlphaOf(SceneObject& object);

/// Japanese, Korean or traditional Chinese: dense letters, which clog in a heavy title.
bool IsCjkLanguage();

/// "activity_id", "activity_name", "levelid" and "rank_lid" of the level in play.
nimbra::EventParameters LevelParameters();

}  // namespace vialto::game
