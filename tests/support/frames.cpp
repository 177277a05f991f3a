/*
 * Drives the engine frame by frame on the manual clock, with `RunFor` and `RunUntil` both built on
 * `RunFrames`.
 */
#include "support/frames.hpp"

#include <cmath>

#include "base/workers.hpp"
#include "engine/scene/frame_loop.hpp"

namespace vialto::test {

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Workers::WaitIdle();
        Time().Advance(kFrame);
        FrameLoop::Step();
    }
}

void RunFor(Seconds time) {
    // Rounded, as the division may land just below a whole number: half a second gives 30 frames.
    RunFrames(static_cast<int>(std::lround(time / kFrame)));
}

bool RunUntil(const std::function<bool()>& condition, Seconds limit) {
    // A condition that holds at the start runs no frame.
    for (Seconds spent{}; !condition(); spent += kFrame) {
        if (spent >= limit) return false;
        RunFrames();
    }
    return true;
}

}  // namespace vialto::test
