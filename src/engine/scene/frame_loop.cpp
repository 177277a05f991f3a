/*
 * Drives the game from its first scene to its end and keeps the app-wide flags for pausing, focus
 * and quitting. The host calls `Start` once, `Step` for each frame and `Quit` last. Other parts
 * join in through the events that `On` returns, which live with the flags in one static state.
 */
#include "engine/scene/frame_loop.hpp"

#include <array>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/main_queue.hpp"
#include "base/workers.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/wait.hpp"
#include "engine/scene/world.hpp"

namespace vialto {
namespace {

struct LoopState {
    // One event for each phase, indexed by its value. `Cleanup` must stay the last phase, as it
    // sets the size: 3 + 1 = 4.
    std::array<Event<>, static_cast<size_t>(FramePhase::Cleanup) + 1> phases;
    int targetFrameRate = 60;
    bool paused = false;
    bool focused = false;
    bool quitRequested = false;
    std::string quitFailure;
};

LoopState& State() {
    static Immortal<LoopState> state;
    return *state;
}

}  // namespace

void FrameLoop::Start(const LoadHooks& hooks, const std::string& firstScene) {
    for (const auto* hook : {&hooks.afterAssembliesLoaded, &hooks.beforeSplashScreen, &hooks.beforeSceneLoad}) {
        if (*hook) Guard(*hook);
    }
    Scenes::Load(firstScene);
    Scenes::FinishPendingLoads();
}

void FrameLoop::Step() {
    World& world = World::Get();
    Clock::BeginFrame(IsPaused());
    MainQueue::Drain();
    world.BeginNewComponents(IsPaused());
    On(FramePhase::Input).Raise();
    // The pause is asked for again here, so one that an `Input` handler sets already holds for
    // these hooks, though the clock began the frame without it.
    world.RunFrameHooks(IsPaused());
    FrameWait::ResumeDue(FrameWait::Moment::AfterFrameHooks);
    On(FramePhase::Animation).Raise();
    // What was made during this frame begins before it is first drawn.
    world.BeginNewComponents(IsPaused());
    // Before destruction, so that these routines still find the objects that were marked for it
    // during the frame.
    FrameWait::ResumeDue(FrameWait::Moment::EndOfFrame);
    world.FinishDestruction();
    Scenes::FinishPendingLoads();
    FrameWait::DropUnwanted();
    On(FramePhase::Layout).Raise();
    On(FramePhase::Cleanup).Raise();
}

Event<>& FrameLoop::On(FramePhase phase) {
    return State().phases[static_cast<size_t>(phase)];
}

void FrameLoop::SetPaused(bool paused) {
    // The new value is stored first, so a component that asks `IsPaused` while it is being told
    // gets the new answer.
    if (std::exchange(State().paused, paused) != paused) World::Get().Pause(paused);
}

bool FrameLoop::IsPaused() {
    return State().paused;
}

void FrameLoop::SetFocused(bool focused) {
    if (std::exchange(State().focused, focused) != focused) World::Get().Focus(focused);
}

bool FrameLoop::IsFocused() {
    return State().focused;
}

void FrameLoop::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

int FrameLoop::TargetFrameRate() {
    return State().targetFrameRate;
}

void FrameLoop::RequestQuit(std::string failure) {
    State().quitRequested = true;
    // A later request without a reason keeps the earlier one; a later reason replaces it.
    if (!failure.empty()) State().quitFailure = std::move(failure);
}

const std::string& FrameLoop::QuitFailure() {
    return State().quitFailure;
}

bool FrameLoop::IsQuitRequested() {
    return State().quitRequested;
}

void FrameLoop::Quit() {
    World::Get().Quit();
    // Answers that are on their way still find the objects they were meant for.
    Workers::Settle();
    // `Destroy` puts the removal off until `FinishDestruction`, so the root's list keeps its
    // children during this loop.
    for (SceneObject* object : SceneObject::Root().Children()) object->Destroy();
    World::Get().FinishDestruction();
    FrameWait::DropUnwanted();
    Workers::WaitIdle();
}

}  // namespace vialto
