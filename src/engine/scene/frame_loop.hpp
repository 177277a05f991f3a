#pragma once

#include <functional>
#include <string>

#include "base/event.hpp"

namespace vialto {

/// The three moments before the first scene, in order.
struct LoadHooks {
    std::function<void()> afterAssembliesLoaded;
    std::function<void()> beforeSplashScreen;
    std::function<void()> beforeSceneLoad;
};

/// Where the engine's other parts join a frame. Each is raised every frame, paused or not.
enum class FramePhase {
    /// Before the components' frame hooks: the UI takes its share of the input.
    Input,
    /// After the frame hooks and routines: tweens, animators and particles advance.
    Animation,
    /// After destruction and scene loads, just before drawing.
    Layout,
    /// Last of all: what was only valid for this frame is cleared.
    Cleanup,
};

/// The engine's heartbeat and life cycle. The host calls `Step` once a frame and draws afterwards.
///
/// A frame is: the main queue; `OnBegin` of new components; `Input`; `OnFrame`; routines; `Animation`; routines that
/// wait for the frame's end; destruction; a scene load; `Layout`; `Cleanup`.
class FrameLoop {
public:
    /// Runs the hooks and builds the first scene.
    static void Start(const LoadHooks& hooks, const std::string& firstScene);
    static void Step();

    static Event<>& On(FramePhase phase);

    /// During a pause game time stands still and only objects that `RunWhilePaused` get frame hooks. The main queue
    /// and waits on frames or real time go on. Components hear only of changes.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);
    static bool IsFocused();

    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    /// Asks the host to end the app after this frame. A `failure` says why it cannot go on.
    static void RequestQuit(std::string failure = {});
    static const std::string& QuitFailure();
    static bool IsQuitRequested();

    /// For the host: tells the components, destroys every object and waits for pending background work.
    static void Quit();
};

}  // namespace vialto
