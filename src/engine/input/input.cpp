/*
 * Queues what the host feeds and shows it frame by frame through one shared state. Each accessor,
 * feeding ones included, goes through State(), which first advances that state to the clock's
 * frame, so input fed during frame 7 shows in frame 8 at the earliest. Finger count and the
 * multi-touch switch skip the queue and apply at once.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "base/clock.hpp"
#include "base/immortal.hpp"

namespace vialto {
namespace {

struct PointerEvent {
    Vec2 position;
    /// None for a move.
    std::optional<bool> down;
};

/// What happens during one frame and is forgotten after it.
struct Impulses {
    Vec2 wheel{0, 0};
    std::vector<Key> keys;
    std::string text;
};

struct InputState {
    int64_t frame = 0;
    Vec2 position{0, 0};
    bool down = false;
    bool changed = false;
    Impulses impulses;

    int fingers = 0;
    bool multiTouch = true;
    std::deque<PointerEvent> fedPointer;
    Impulses fedImpulses;

    void ShowNextFrame() {
        // Wheel, keys and text are never held back, so they can show before a press or release
        // still queued from the same time.
        impulses = std::exchange(fedImpulses, {});
        changed = false;
        while (!changed && !fedPointer.empty()) {
            const PointerEvent event = fedPointer.front();
            fedPointer.pop_front();
            position = event.position;
            // Only a real change ends the loop: a press and release fed together show as a press
            // in one frame and a release in the next, while a second press in a row just moves the
            // pointer.
            if (event.down) changed = std::exchange(down, *event.down) != *event.down;
        }
    }
};

/// Catches up with the frame loop first, so that readers needn't care who runs first within a frame.
InputState& State() {
    static Immortal<InputState> state;
    for (; state->frame < Clock::FrameCount(); ++state->frame) state->ShowNextFrame();
    return *state;
}

}  // namespace

Vec2 Input::PointerPosition() {
    return State().position;
}

bool Input::PointerWentDown() {
    return State().changed && State().down;
}

bool Input::PointerWentUp() {
    return State().changed && !State().down;
}

bool Input::PointerIsDown() {
    return State().down;
}

int Input::TouchCount() {
    // The finger count may already be zero while a queued tap is still being shown as down, so a
    // held pointer counts as at least one.
    const int count = std::max(State().fingers, State().down ? 1 : 0);
    return State().multiTouch ? count : std::min(count, 1);
}

Vec2 Input::Wheel() {
    return State().impulses.wheel;
}

const std::vector<Key>& Input::Keys() {
    return State().impulses.keys;
}

bool Input::KeyWentDown(Key key) {
    return std::ranges::count(Keys(), key) > 0;
}

const std::string& Input::Text() {
    return State().impulses.text;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}

void Input::FeedPointerMove(Vec2 position) {
    State().fedPointer.push_back({position, std::nullopt});
}

void Input::FeedPointerDown(Vec2 position) {
    State().fedPointer.push_back({position, true});
}

void Input::FeedPointerUp(Vec2 position) {
    State().fedPointer.push_back({position, false});
}

void Input::FeedTouchCount(int fingers) {
    State().fingers = fingers;
}

void Input::FeedWheel(Vec2 notches) {
    State().fedImpulses.wheel += notches;
}

void Input::FeedKey(Key key) {
    State().fedImpulses.keys.push_back(key);
}

void Input::FeedText(std::string_view text) {
    State().fedImpulses.text += text;
}

}  // namespace vialto
