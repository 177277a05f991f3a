#pragma once

#include "base/event.hpp"
#include "base/subscription.hpp"

namespace vialto::desktop {

/// Turns what happens to the window, and what stand-ins put in front of the app, into a phone's life cycle: focus is
/// lost before a pause and regained after the resume. Main thread only.
class LifeCycle {
public:
    /// Pauses the app, as a fullscreen ad or another app would, until the returned subscription ends. Meanwhile the
    /// window's own focus doesn't reach the app. Frames are still drawn, for overlays that `RunWhilePaused`.
    Subscription Cover();

    /// Whether the player has left altogether. Nothing is drawn then.
    bool IsMinimised() const { return _minimised; }

    /// Raised when the player leaves (true) or returns (false), even under a cover, before the app hears of it.
    Event<bool> OnMinimisedEvent;
    /// Raised just before the app hears that it is paused (true) or resumed (false).
    Event<bool> OnPauseEvent;
    /// Raised after the last pause and before the app hears that it quits: the moment to give up slow work.
    Event<> OnQuitEvent;

    // For the hosts.

    void SetWindowFocused(bool focused);
    void SetMinimised(bool minimised);
    /// Pauses the app, quits it and waits for its pending writes.
    void Quit();

private:
    void Apply();

    int _covers = 0;
    bool _windowFocused = false;
    bool _minimised = false;
    bool _applying = false;
};

}  // namespace vialto::desktop
