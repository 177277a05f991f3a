#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace vialto {

using namespace std::chrono_literals;

using Seconds = std::chrono::duration<double>;

/// A moment in UTC. Microseconds reach every calendar year, which nanoseconds don't.
using WallTime = std::chrono::sys_time<std::chrono::microseconds>;

/// What the clock on the player's wall shows.
using LocalTime = std::chrono::local_time<std::chrono::microseconds>;

/// Where `Clock` gets the time from. Read from any thread.
class ITimeSource {
public:
    virtual ~ITimeSource() = default;
    virtual WallTime Now() const = 0;
    /// Since the source was made; never goes back.
    virtual Seconds Elapsed() const = 0;
    virtual std::chrono::minutes UtcOffset() const = 0;
};

/// An offset from UTC in the nearest whole minutes, halves to the even neighbour: a zone such as +03:29:40 is 210
/// minutes, not the 209 that cutting the seconds off would give.
std::chrono::minutes WholeMinutesOfOffset(std::chrono::seconds offset);

/// The machine's own time and time zone.
class SystemTimeSource : public ITimeSource {
public:
    WallTime Now() const override;
    Seconds Elapsed() const override;
    std::chrono::minutes UtcOffset() const override;

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

/// Time that moves only when told to, for the driver and for tests.
class ManualTimeSource final : public ITimeSource {
public:
    explicit ManualTimeSource(WallTime start, std::chrono::minutes utcOffset = {});

    void Advance(Seconds time);
    /// Sets the wall clock, as a player can, without time passing.
    void SetNow(WallTime now);
    void SetUtcOffset(std::chrono::minutes offset) { _utcOffset = offset; }

    WallTime Now() const override;
    Seconds Elapsed() const override;
    std::chrono::minutes UtcOffset() const override { return _utcOffset; }

private:
    std::atomic<WallTime> _start;
    std::atomic<int64_t> _elapsedNanoseconds = 0;
    std::atomic<std::chrono::minutes> _utcOffset;
};

/// The one clock. Nothing else asks the system for the time.
class Clock {
public:
    /// Replaces the machine's time. Call it before anything else runs.
    static void Use(std::shared_ptr<ITimeSource> source);

    static WallTime Now();
    static LocalTime LocalNow() { return ToLocal(Now()); }
    static int64_t UnixSeconds();
    static int64_t UnixMilliseconds();
    static std::chrono::minutes UtcOffset();
    static LocalTime ToLocal(WallTime time) { return LocalTime(time.time_since_epoch() + UtcOffset()); }
    static WallTime ToUtc(LocalTime time) { return WallTime(time.time_since_epoch() - UtcOffset()); }

    /// Since launch, pauses included.
    static Seconds RealTime();

    // The rest changes once a frame and belongs to the main thread.

    /// Since launch, without pauses and stalls.
    static Seconds GameTime();
    /// The game time and the real time that this frame covers.
    static Seconds GameDelta();
    static Seconds RealDelta();
    static int64_t FrameCount();

    /// For the frame loop: starts the next frame.
    static void BeginFrame(bool paused);
};

}  // namespace vialto
