/*
 * Turns changes of a component's state into hook calls, and ends its life by tearing it down
 * before its object releases it.
 */
#include "engine/scene/component.hpp"

#include "base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"

namespace vialto {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    RefreshRunning();
}

void Component::Destroy() {
    World::Get().DestroyAtFrameEnd(*this);
}

void Component::DestroyNow() {
    if (_tornDown) return;
    TearDown();
    EndLife();
    _object->Release(*this);
}

void Component::RefreshRunning() {
    const bool running = !_tornDown && _enabled && _object && _object->IsActiveInHierarchy();
    if (running == _running) return;
    _running = running;
    Guard([&] { running ? OnEnable() : OnDisable(); });
}

void Component::TearDown() {
    if (_tornDown) return;
    // Set before the refresh, which then counts the component as stopped: one that was running
    // gets `OnDisable` before `OnTeardown`.
    _tornDown = true;
    RefreshRunning();
    Guard([this] { OnTeardown(); });
}

}  // namespace vialto
