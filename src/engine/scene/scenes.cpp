/*
 * Keeps a builder function for each scene name and switches scenes in two steps. A load is checked
 * and queued when it is asked for, and carried out when the frame loop finishes the pending loads.
 * That step clears out the old objects, runs the builder, tells the listeners and completes the
 * caller's task, in that order.
 */
#include "engine/scene/scenes.hpp"

#include <map>
#include <stdexcept>
#include <vector>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "engine/scene/world.hpp"

namespace vialto {
namespace {

struct PendingLoad {
    std::string name;
    TaskSource<> done;
};

struct ScenesState {
    std::map<std::string, std::function<void()>> builders;
    std::vector<PendingLoad> pending;
    std::string active;
    Event<const std::string&> loaded;
};

ScenesState& State() {
    static Immortal<ScenesState> state;
    return *state;
}

}  // namespace

void Scenes::Register(const std::string& name, std::function<void()> build) {
    State().builders[name] = std::move(build);
}

Task<> Scenes::Load(const std::string& name) {
    if (!State().builders.contains(name)) throw std::invalid_argument("There is no scene named '" + name + "'.");
    State().pending.push_back({name, {}});
    return State().pending.back().done.GetTask();
}

const std::string& Scenes::ActiveName() {
    return State().active;
}

Event<const std::string&>& Scenes::OnLoadedEvent() {
    return State().loaded;
}

void Scenes::FinishPendingLoads() {
    ScenesState& state = State();
    // Taking the queue out first lets a builder or listener ask for another load, which then waits
    // for the next call. Two loads queued in one frame both run: "A" is built, then its unkept
    // objects are destroyed before "B" is built.
    for (const PendingLoad& load : std::exchange(state.pending, {})) {
        for (SceneObject* object : SceneObject::Root().Children()) {
            if (!object->IsKeptAcrossScenes()) object->Destroy();
        }
        // `Destroy` only schedules, so the old objects must be finished off here, or they would
        // still be in the tree while the builder runs.
        World::Get().FinishDestruction();
        state.active = load.name;
        Guard(state.builders.at(load.name));
        state.loaded.Raise(load.name);
        load.done.SetResult();
    }
}

}  // namespace vialto
