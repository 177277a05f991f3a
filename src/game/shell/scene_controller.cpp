#include "game/shell/scene_controller.hpp"

#include <string>
#include <utility>

#include "base/enum_names.hpp"
#include "engine/scene/scenes.hpp"
#include "game/shell/ui_manager.hpp"

namespace vialto::game {

SceneController::SceneController()
    : _sceneChanged(
          vialto::Scenes::OnLoadedEvent().Subscribe([](const std::string&) { UIManager::Instance().ReleaseAll(); })) {}

void SceneController::LoadScene(Scenes scene, std::function<void()> onComplete) {
    _held.reset();
    _load = vialto::Scenes::Load(EnumName(scene));
    _load.OnCompleted([this, scene, onComplete = std::move(onComplete)] {
        _current = scene;
        if (onComplete) onComplete();
    });
}

void SceneController::TryLoadScene(Scenes scene) {
    // Scenes are built in code at the moment they are shown, so there is nothing to fetch ahead.
    if (!_held && !_load.IsRunning()) _held = scene;
}

void SceneController::ActiveScene(Scenes scene) {
    if (const auto held = std::exchange(_held, std::nullopt)) _load = vialto::Scenes::Load(EnumName(*held));
    _current = scene;
}

}  // namespace vialto::game
