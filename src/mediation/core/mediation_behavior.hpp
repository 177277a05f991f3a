#pragma once

#include <functional>

#include "base/event.hpp"
#include "engine/scene/component.hpp"

namespace vialto::admux {

/// The library's place in the frame loop: a hidden component that stays until the app quits. A routine whose first
/// parameter is a reference to it ends with it.
class MediationBehavior final : public Component {
public:
    using Action = std::function<void()>;

    /// Main thread only.
    static MediationBehavior& Instance();

    /// At once on the main thread, posted from any other. Throws `std::invalid_argument` for an empty action.
    static void RunOnMainThread(Action action);

    /// Queues `action` for the next frame, from any thread. One that throws drops those queued behind it.
    static void ExecuteInUpdate(Action action);
    /// Raises `event`, which must still be there, in the next frame.
    static void InvokeInUpdate(const Event<>& event);

    /// Raised with whether the app now has the focus.
    static Event<bool>& FocusChangedEvent();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;
};

}  // namespace vialto::admux
