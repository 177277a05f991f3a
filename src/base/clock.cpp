/*
 * Keeps the game's time. Wall time and real time come straight from a replaceable source, while
 * the game time, the deltas and the frame count change only in `BeginFrame`, so they hold still
 * within a frame. All of it lives in one state, which is made on first use and starts with the
 * system's clocks.
 */
#include "base/clock.hpp"

#include <algorithm>
#include <ctime>

#include "base/immortal.hpp"
#include "base/time_scale.hpp"

namespace vialto {
namespace {

using std::chrono::microseconds;
using std::chrono::nanoseconds;

/// After a stall the game goes on from where it was instead of leaping ahead.
constexpr Seconds kLongestGameFrame{1.0 / 3};

struct ClockState {
    std::shared_ptr<ITimeSource> source = std::make_shared<SystemTimeSource>();
    Seconds frameStart{};
    Seconds gameTime{};
    Seconds gameDelta{};
    Seconds realDelta{};
    int64_t frames = 0;
    double timeScale = 1;
};

ClockState& State() {
    static Immortal<ClockState> state;
    return *state;
}

}  // namespace

WallTime SystemTimeSource::Now() const {
    return std::chrono::floor<microseconds>(std::chrono::system_clock::now());
}

// The steady clock ignores changes to the system's date, so frame lengths don't jump with it.
Seconds SystemTimeSource::Elapsed() const {
    return std::chrono::steady_clock::now() - _start;
}

// Worked out anew at each call, so a change to or from summer time shows.
std::chrono::minutes SystemTimeSource::UtcOffset() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return WholeMinutesOfOffset(std::chrono::seconds(local.tm_gmtoff));
}

// Rounds to the nearest minute: an offset of 1172 seconds, or 19 min 32 s, becomes 20 minutes.
std::chrono::minutes WholeMinutesOfOffset(std::chrono::seconds offset) {
    return std::chrono::round<std::chrono::minutes>(offset);
}

ManualTimeSource::ManualTimeSource(WallTime start, std::chrono::minutes utcOffset)
    : _start(start), _utcOffset(utcOffset) {}

// A sixtieth is 16,666,666.7 ns and counts as 16,666,667, so sixty of them make 1,000,000,020 ns.
void ManualTimeSource::Advance(Seconds time) {
    // Rounded up, so that sixty sixtieths are a whole second.
    _elapsedNanoseconds += std::chrono::ceil<nanoseconds>(time).count();
}

// Moves the start and leaves the elapsed time alone, so a jump in the date doesn't lengthen a
// frame. With a start of 12:00:00 and 10 s elapsed, setting 13:00:00 moves the start to 12:59:50.
void ManualTimeSource::SetNow(WallTime now) {
    _start = _start.load() + (now - Now());
}

WallTime ManualTimeSource::Now() const {
    return _start.load() + std::chrono::floor<microseconds>(nanoseconds(_elapsedNanoseconds.load()));
}

Seconds ManualTimeSource::Elapsed() const {
    return nanoseconds(_elapsedNanoseconds.load());
}

// The new source counts from its own zero. Without a fresh `frameStart`, the next delta would be
// the difference between two unrelated clocks. Game time and the frame count carry on.
void Clock::Use(std::shared_ptr<ITimeSource> source) {
    State().frameStart = source->Elapsed();
    State().source = std::move(source);
}

WallTime Clock::Now() {
    return State().source->Now();
}

int64_t Clock::UnixSeconds() {
    return std::chrono::floor<std::chrono::seconds>(Now()).time_since_epoch().count();
}

int64_t Clock::UnixMilliseconds() {
    return std::chrono::floor<std::chrono::milliseconds>(Now()).time_since_epoch().count();
}

std::chrono::minutes Clock::UtcOffset() {
    return State().source->UtcOffset();
}

Seconds Clock::RealTime() {
    return State().source->Elapsed();
}

Seconds Clock::GameTime() {
    return State().gameTime;
}

Seconds Clock::GameDelta() {
    return State().gameDelta;
}

Seconds Clock::RealDelta() {
    return State().realDelta;
}

int64_t Clock::FrameCount() {
    return State().frames;
}

// Takes effect at the next `BeginFrame`; the current delta stays as it is.
void SetTimeScale(double scale) {
    State().timeScale = scale;
}

void Clock::BeginFrame(bool paused) {
    ClockState& state = State();
    const Seconds now = RealTime();
    state.realDelta = now - state.frameStart;
    // Moves on during a pause too, so the first frame afterwards doesn't include the time paused.
    state.frameStart = now;
    // The cap comes before the scale: after a stall of 2 s at scale 2, the game moves on by 2/3 s,
    // while `realDelta` still says 2 s.
    state.gameDelta = paused ? Seconds::zero() : std::min(state.realDelta, kLongestGameFrame) * state.timeScale;
    state.gameTime += state.gameDelta;
    ++state.frames;
}

}  // namespace vialto
