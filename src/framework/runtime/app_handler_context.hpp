#pragma once

#include <functional>

#include "base/event.hpp"
#include "base/task.hpp"
#include "framework/runtime/singleton_component.hpp"

namespace vialto::nimbra {

/// The framework's foothold in the scene: it relays the engine's life cycle for as long as the process runs.
class AppHandlerContext final : public SingletonComponent<AppHandlerContext> {
public:
    /// Raised once, at the first frame. `IContext::OnFirstFrameEvent` also serves those who come late.
    Event<> OnStartEvent;
    Event<bool> OnApplicationPauseEvent;
    Event<bool> OnApplicationFocusEvent;
    Event<> OnApplicationQuitEvent;

    bool IsStarted() const { return _started; }

    /// Calls `handler` every 60 s of game time. The ticks begin with the first handler and end with the last.
    Subscription OnEveryMinuteEvent(std::function<void()> handler);

private:
    void OnBegin() override;
    void OnPause(bool paused) override { OnApplicationPauseEvent.Raise(paused); }
    void OnFocus(bool focused) override { OnApplicationFocusEvent.Raise(focused); }
    void OnQuit() override { OnApplicationQuitEvent.Raise(); }

    bool _started = false;
};

/// What framework code needs of the frame loop, without being a component. Main thread only.
class IContext {
public:
    virtual ~IContext() = default;

    /// The one that works on `AppHandlerContext`.
    static IContext& HostContext();

    /// Calls `handler` once: at the first frame, or inside the call if that is past.
    virtual Subscription OnFirstFrameEvent(std::function<void()> handler) = 0;
    /// Calls `handler` every frame.
    virtual Subscription OnUpdateEvent(std::function<void()> handler) = 0;

    /// Binds a routine, which took its first step when it was called, to the host: it ends with the app at the latest.
    /// Returns its handle.
    virtual Task<> StartFrameStepRoutine(Task<> routine) = 0;
    virtual void StopFrameStepRoutine(const Task<>& handle) = 0;

    /// Puts `object` under the host, so that it survives scene loads. Null is ignored.
    virtual void AttachChild(SceneObject* object, bool keepWorldPosition) = 0;
};

struct InitializerUtils {
    /// Completes at the first frame; is complete if that is past.
    static Task<> WaitForFirstFrameStarted();
    static bool IsFirstFrameStarted();
};

}  // namespace vialto::nimbra
