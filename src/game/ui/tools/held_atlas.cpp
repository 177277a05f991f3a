/*
 * Passes loads on to the `LoadManager` and pairs each with a release, using a handle to itself to
 * tell whether the holder still wants the result.
 */
#include "game/ui/tools/held_atlas.hpp"

#include <utility>

#include "game/shell/load_manager.hpp"

namespace vialto::game {

void HeldAtlas::Load(const std::string& name, std::function<void()> onLoaded) {
    LoadManager::LoadSpriteAtlas(name, [self = Handle(this), onLoaded = std::move(onLoaded)](SpriteAtlasRef atlas) {
        if (!self) return LoadManager::ReleasedSpriteAtlas(atlas);
        // Stored before `onLoaded` runs, so that the callback finds it through `Get`.
        LoadManager::ReleasedSpriteAtlas(std::exchange(self->_atlas, std::move(atlas)));
        onLoaded();
    });
}

void HeldAtlas::Release() {
    EndLife();
    if (_atlas) LoadManager::ReleasedSpriteAtlas(std::exchange(_atlas, nullptr));
}

}  // namespace vialto::game
