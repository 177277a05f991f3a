/*
 * Gives the engine builders for the two scenes, then registers the prefabs and the ad library's
 * templates. The start scene makes the ad tool and hands it to `GameStart`; the game scene hands
 * the HUD parts to the controller. `RegisterContent` has to run before the frame loop starts the
 * first scene by name.
 */
#include "app/content.hpp"

#include <memory>

#include "app/prefabs.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui.hpp"
#include "game/puzzle/game_controller.hpp"
#include "game/shell/ads/android_ad_tool.hpp"
#include "game/shell/loading/game_start.hpp"
#include "game/ui/hud/game_bottom.hpp"
#include "game/ui/hud/game_ui.hpp"
#include "game/ui/settings/setting_dialog.hpp"
#include "mediation/testmode/ad_templates.hpp"

namespace vialto::app {
namespace {

// The canvas comes first, because both HUD parts are built on it while the controller's arguments
// are evaluated.
void BuildGameScene() {
    SceneObject& hud = Canvas::Create("Hud").Object();
    SceneObject::Create("Game").Add<game::GameController>(game::PlayScreens{
        .gameUI = *AddUi<game::GameUI>(hud, "GameUI"),
        .gameBottom = *AddUi<game::GameBottom>(hud, "GameBottom"),
        .initSettingDialog = [](game::BasePanel& panel) { panel.As<game::SettingDialog>().Init(false); }});
}

void RegisterScenes() {
    Scenes::Register(kFirstScene, [] {
        const game::AdPlacementIds placements{
            .banner = "vialto_banner", .interstitial = "vialto_interstitial", .reward = "vialto_reward"};
        SceneObject::Create("GameStart").Add<game::GameStart>(std::make_shared<game::AndroidAdTool>(placements));
    });
    Scenes::Register("Game", BuildGameScene);
}

}  // namespace

void RegisterContent() {
    RegisterScenes();
    RegisterPrefabs();
    admux::AdTemplates::Register();
}

}  // namespace vialto::app
