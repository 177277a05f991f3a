/*
 * Tracks components and objects through handles from enrolment to destruction. A new component
 * waits until it can run, gets `OnBegin`, and moves to the list that receives frame hooks.
 * Destruction at the frame's end first runs the teardown of whatever was doomed, then frees the
 * memory of the buried. Pause, focus and quit bypass these lists and walk the scene tree instead.
 */
#include "engine/scene/world.hpp"

#include "base/immortal.hpp"
#include "base/log.hpp"

namespace vialto {

World& World::Get() {
    static Immortal<World> world;
    return *world;
}

void World::Enrol(Component& component) {
    _awaitingBegin.emplace_back(component);
}

void World::DestroyAtFrameEnd(SceneObject& object) {
    _doomedObjects.emplace_back(object);
}

void World::DestroyAtFrameEnd(Component& component) {
    _doomedComponents.emplace_back(component);
}

void World::Bury(std::unique_ptr<SceneObject> object) {
    _buriedObjects.push_back(std::move(object));
}

void World::Bury(std::unique_ptr<Component> component) {
    _buriedComponents.push_back(std::move(component));
}

// A null `component` is one whose handle has lost its target.
bool World::ShouldRun(const Component* component, bool paused) {
    return component && component->_running && (!paused || component->Object().RunsWhilePaused());
}

// The loops below go by index because a hook may create components, which are then reached in the same pass.

void World::BeginNewComponents(bool paused) {
    bool changed = false;
    for (size_t i = 0; i < _awaitingBegin.size(); ++i) {  // NOLINT(modernize-loop-convert): hooks add to it
        Component* component = _awaitingBegin[i].Get();
        changed |= !component;
        // A component that can't run yet, being inactive or held by the pause, stays in the list
        // and is tried again on the next call.
        if (!ShouldRun(component, paused)) continue;
        changed = component->_begun = true;
        // Every begun component is added, whether or not it wants frames; `RunFrameHooks` sorts
        // that out after its pass.
        _framed.emplace_back(component);
        Guard([component] { component->OnBegin(); });
    }
    if (changed) std::erase_if(_awaitingBegin, [](const auto& component) { return !component || component->_begun; });
}

void World::RunFrameHooks(bool paused) {
    for (size_t i = 0; i < _framed.size(); ++i) {  // NOLINT(modernize-loop-convert): hooks add to it
        Component* component = _framed[i].Get();
        if (ShouldRun(component, paused)) Guard([component] { component->OnFrame(); });
    }
    // Removal waits until the loop is over, since it shifts the indices. Components that are
    // merely inactive or paused keep their place.
    std::erase_if(_framed, [](const auto& component) { return !component || !component->_wantsFrames; });
}

void World::ForEachRunning(const std::function<void(Component&)>& hook) {
    // The list is a copy, so hooks may change the tree; components they add are not reached. It
    // includes inactive objects, hence the check of `_running`, made just before each hook because
    // an earlier one may have changed it.
    for (Component* component : SceneObject::Root().GetAllInChildren<Component>()) {
        if (component->_running) Guard([&] { hook(*component); });
    }
}

void World::Pause(bool paused) {
    ForEachRunning([paused](Component& component) { component.OnPause(paused); });
}

void World::Focus(bool focused) {
    ForEachRunning([focused](Component& component) { component.OnFocus(focused); });
}

void World::Quit() {
    ForEachRunning([](Component& component) { component.OnQuit(); });
}

void World::FinishDestruction() {
    // Teardown hooks and destructors may destroy more.
    while (!_doomedComponents.empty() || !_doomedObjects.empty() || !_buriedComponents.empty() ||
           !_buriedObjects.empty()) {
        // Each list is swapped for an empty one before it is worked through, so that hooks can
        // doom more without disturbing the loop; the next round picks those up. Handles whose
        // target has died meanwhile are skipped.
        for (const auto& component : std::exchange(_doomedComponents, {})) {
            if (component) component->DestroyNow();
        }
        for (const auto& object : std::exchange(_doomedObjects, {})) {
            if (object) object->DestroyNow();
        }
        // Freed only after the teardown calls above have returned. Destructors that bury more push
        // into the emptied member, not into the vector being cleared.
        std::exchange(_buriedComponents, {}).clear();
        std::exchange(_buriedObjects, {}).clear();
    }
}

}  // namespace vialto
