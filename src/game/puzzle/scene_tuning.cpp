/*
 * Turns the scene's JSON asset into a struct of delays and board values.
 */
#include "game/puzzle/scene_tuning.hpp"

#include "base/record.hpp"
#include "engine/assets/assets.hpp"

namespace vialto::game {

SceneTuning SceneTuning::Load() {
    return FromJsonText<SceneTuning>(Assets::ReadText("scenes/game.json"));
}

}  // namespace vialto::game
