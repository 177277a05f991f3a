/*
 * Derives pause and focus from the window's focus, the minimised state and the number of covers,
 * and brings `FrameLoop` into line. The setters and covers change an input and then call `Apply`,
 * which does the telling.
 */
#include "desktop/life_cycle.hpp"

#include <utility>

#include "engine/scene/frame_loop.hpp"

namespace vialto::desktop {

Subscription LifeCycle::Cover() {
    // Counted, since covers may overlap: the app resumes when the last one ends.
    ++_covers;
    Apply();
    return Subscription([this] {
        --_covers;
        Apply();
    });
}

void LifeCycle::SetWindowFocused(bool focused) {
    _windowFocused = focused;
    Apply();
}

void LifeCycle::SetMinimised(bool minimised) {
    if (std::exchange(_minimised, minimised) != minimised) OnMinimisedEvent.Raise(minimised);
    Apply();
}

void LifeCycle::Quit() {
    SetMinimised(true);
    OnQuitEvent.Raise();
    FrameLoop::Quit();
}

void LifeCycle::Apply() {
    // A hook may cover or uncover the app. Everyone first hears the change under way; the loop then takes the next.
    if (std::exchange(_applying, true)) return;
    // Takes one step a turn and works out the target afresh, so a change made by a hook counts at
    // once. Minimising a focused app takes away focus, then pauses; restoring it resumes, then
    // gives focus back. The loop ends when nothing differs.
    while (true) {
        const bool paused = _minimised || _covers > 0;
        const bool focused = _windowFocused && !paused;
        if (!focused && FrameLoop::IsFocused()) {
            FrameLoop::SetFocused(false);
        } else if (paused != FrameLoop::IsPaused()) {
            OnPauseEvent.Raise(paused);
            FrameLoop::SetPaused(paused);
        } else if (focused && !FrameLoop::IsFocused()) {
            FrameLoop::SetFocused(true);
        } else {
            break;
        }
    }
    _applying = false;
}

}  // namespace vialto::desktop
