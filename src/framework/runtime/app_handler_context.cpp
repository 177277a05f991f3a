/*
 * Gives plain callbacks and routines a place in the frame loop through components that are added
 * to one host object on demand. A listener gets a subscription whose end also removes the
 * component if nobody else listens. Routines are held by a runner until they end or the host is
 * torn down. First-frame handlers wait on the start event until the host begins, and run at once
 * from then on.
 */
#include "framework/runtime/app_handler_context.hpp"

#include <memory>
#include <vector>

#include "base/immortal.hpp"
#include "engine/scene/wait.hpp"

namespace vialto::nimbra {
namespace {

constexpr Seconds kMinute = 60s;

/// A component that exists only while somebody listens to its ticks.
class Ticker : public Component {
public:
    Subscription Listen(std::function<void()> handler) {
        auto listening = std::make_shared<Subscription>(_tick.Subscribe(std::move(handler)));
        return Subscription([listening, ticker = Handle<Ticker>(*this)] {
            // The inner subscription has to go first, or the check below would still count this
            // listener and the component would stay. The handle is tested because the component
            // may already be gone with its host.
            listening->Reset();
            if (ticker && !ticker->_tick.HasListeners()) ticker->DestroyNow();
        });
    }

protected:
    void Tick() const { _tick.Raise(); }

private:
    Event<> _tick;
};

class MinuteScheduler final : public Ticker {
    void OnCreate() override { CheckTime(); }

    Task<> CheckTime() {
        // Each due time is counted from the one before, not from the moment of waking, so lateness
        // doesn't add up. Started at 10 s, the first tick is due at 70 s; if it comes at 70.3 s,
        // the next wait is 59.7 s, up to 130 s.
        for (Seconds due = Clock::GameTime() + kMinute;; due += kMinute) {
            co_await Delay(due - Clock::GameTime());
            Tick();
        }
    }
};

class FrameComponent final : public Ticker {
    void OnFrame() override { Tick(); }
};

class RoutineRunner final : public Component {
public:
    void Adopt(const Task<>& routine) {
        if (!routine.IsRunning()) return;
        _routines.push_back(routine);
        // An ended routine is let go at once, so that an error which nobody awaits is logged when it happens.
        routine.OnCompleted([runner = Handle<RoutineRunner>(*this)] {
            if (runner) runner->ForgetEnded();
        });
    }

    void ForgetEnded() {
        // Drops whatever has ended, not just the routine whose completion led here, so extra calls
        // do no harm.
        std::erase_if(_routines, [](const Task<>& routine) { return !routine.IsRunning(); });
    }

private:
    void OnTeardown() override {
        // The list is moved out before the loop, so a completion callback that runs during `Stop`
        // finds an empty member and can't erase from the list being walked.
        for (const Task<>& routine : std::exchange(_routines, {})) routine.Stop();
    }

    std::vector<Task<>> _routines;
};

class HostContextImpl final : public IContext {
public:
    Subscription OnFirstFrameEvent(std::function<void()> handler) override {
        if (!handler) return {};
        AppHandlerContext& context = AppHandlerContext::Instance();
        if (!context.IsStarted()) return context.OnStartEvent.Subscribe(std::move(handler));
        handler();
        return {};
    }

    Subscription OnUpdateEvent(std::function<void()> handler) override {
        return Host().GetOrAdd<FrameComponent>().Listen(std::move(handler));
    }

    Task<> StartFrameStepRoutine(Task<> routine) override {
        Host().GetOrAdd<RoutineRunner>().Adopt(routine);
        return routine;
    }

    void StopFrameStepRoutine(const Task<>& handle) override {
        handle.Stop();
        // The routine is stopped whether or not the host still exists. Only the runner's clean-up
        // needs the host.
        if (AppHandlerContext::Exists()) Host().GetOrAdd<RoutineRunner>().ForgetEnded();
    }

    void AttachChild(SceneObject* object, bool keepWorldPosition) override {
        if (object) object->SetParent(&Host(), keepWorldPosition);
    }

private:
    static SceneObject& Host() { return AppHandlerContext::Instance().Object(); }
};

Task<>& FirstFrame() {
    static Immortal<Task<>> task;
    return *task;
}

}  // namespace

Subscription AppHandlerContext::OnEveryMinuteEvent(std::function<void()> handler) {
    return Object().GetOrAdd<MinuteScheduler>().Listen(std::move(handler));
}

void AppHandlerContext::OnBegin() {
    // Set before the event is raised, so a handler that is added from within another one runs at
    // once instead of joining an event that is about to be cleared.
    _started = true;
    OnStartEvent.Raise();
    OnStartEvent.Clear();
}

IContext& IContext::HostContext() {
    static Immortal<HostContextImpl> context;
    return *context;
}

Task<> InitializerUtils::WaitForFirstFrameStarted() {
    if (!FirstFrame().IsValid()) {
        const TaskSource<> started;
        FirstFrame() = started.GetTask();
        IContext::HostContext().OnFirstFrameEvent([started] { started.SetResult(); }).Detach();
    }
    return FirstFrame();
}

bool InitializerUtils::IsFirstFrameStarted() {
    return FirstFrame().IsCompleted();
}

}  // namespace vialto::nimbra
