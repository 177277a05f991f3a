#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/mortal.hpp"
#include "engine/scene/scene_object.hpp"

namespace vialto {

/// The scene tree's bookkeeping: who gets which hook, and who is about to go. Internal to engine/scene.
class World {
public:
    static World& Get();

    void Enrol(Component& component);
    void DestroyAtFrameEnd(SceneObject& object);
    void DestroyAtFrameEnd(Component& component);

    /// Keeps the memory of the destroyed until the frame's end, when no code of theirs can be running.
    void Bury(std::unique_ptr<SceneObject> object);
    void Bury(std::unique_ptr<Component> component);

    void BeginNewComponents(bool paused);
    void RunFrameHooks(bool paused);
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();
    void FinishDestruction();

private:
    static bool ShouldRun(const Component* component, bool paused);
    static void ForEachRunning(const std::function<void(Component&)>& hook);

    std::vector<Handle<Component>> _awaitingBegin;
    std::vector<Handle<Component>> _framed;
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    std::vector<std::unique_ptr<SceneObject>> _buriedObjects;
    std::vector<std::unique_ptr<Component>> _buriedComponents;
};

}  // namespace vialto
