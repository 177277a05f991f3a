#include "app/content.hpp"

#include "engine/scene/scenes.hpp"

namespace vialto::app {
namespace {

void RegisterScenes() {
    Scenes::Register(kFirstScene, [] {});
}

void RegisterPrefabs() {}

}  // namespace

void RegisterContent() {
    RegisterScenes();
    RegisterPrefabs();
}

}  // namespace vialto::app
