#include "app/content.hpp"

#include <memory>

#include "base/enum_names.hpp"
#include "engine/assets/assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scenes.hpp"
#include "game/shell/ads/ios_ad_tool.hpp"
#include "game/shell/load_manager.hpp"
#include "game/shell/loading/game_start.hpp"
#include "game/ui/prompts/privacy_dialog.hpp"

namespace vialto::app {
namespace {

void RegisterScenes() {
    Scenes::Register(kFirstScene, [] {
        SceneObject::Create("GameStart").Add<game::GameStart>(std::make_shared<game::IosAdTool>());
    });
}

template <class Panel>
void RegisterPanel(game::PanelType type) {
    Assets::RegisterPrefab(game::LoadManager::Address(game::LoadAddress::Panel, EnumName(type)),
                           [](SceneObject& object) { object.Add<Panel>(); });
}

void RegisterPrefabs() {
    RegisterPanel<game::PrivacyDialog>(game::PanelType::Privacy);
}

}  // namespace

void RegisterContent() {
    RegisterScenes();
    RegisterPrefabs();
}

}  // namespace vialto::app
