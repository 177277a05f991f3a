/*
 * Applies the device file's time, seed and screen values to the global clock, random generator and
 * engine screen. Real time is shifted once, whereas virtual time starts from fixed values that the
 * file may overrule.
 */
#include "desktop/host/device_setup.hpp"

#include <algorithm>

#include "base/random.hpp"
#include "base/workers.hpp"
#include "desktop/device_file.hpp"
#include "engine/render/screen.hpp"

namespace vialto::desktop {
namespace {

using namespace std::chrono;

constexpr WallTime kVirtualStart = sys_days(2026y / January / 5) + 12h;
constexpr uint64_t kVirtualSeed = 1;
constexpr float kDpPerInch = 160;

std::optional<WallTime> StartTimeOf(const DeviceFile& device) {
    const auto start = device.Get<std::optional<Seconds>>("start_time");
    return start ? std::optional(WallTime(round<microseconds>(*start))) : std::nullopt;
}

std::optional<minutes> UtcOffsetOf(const DeviceFile& device) {
    return device.Get<std::optional<minutes>>("utc_offset_minutes");
}

void ApplySeed(const DeviceFile& device) {
    // Without a seed the generator is left alone. A negative one wraps round: -1 seeds with 2^64 -
    // 1.
    if (const Json seed = device.At("seed"); !seed.is_null()) Random::Seed(seed.get<uint64_t>());
}

class ShiftedTimeSource final : public SystemTimeSource {
public:
    explicit ShiftedTimeSource(const DeviceFile& device) : _utcOffset(UtcOffsetOf(device)) {
        // Taken once, so the clock runs on at its normal pace from the start time. A start one
        // hour ago gives a shift of minus one hour.
        if (const auto start = StartTimeOf(device)) _shift = *start - SystemTimeSource::Now();
    }

    WallTime Now() const override { return SystemTimeSource::Now() + _shift; }
    minutes UtcOffset() const override { return _utcOffset ? *_utcOffset : SystemTimeSource::UtcOffset(); }

private:
    microseconds _shift{};
    std::optional<minutes> _utcOffset;
};

}  // namespace

void UseRealTime(const DeviceFile& device) {
    Clock::Use(std::make_shared<ShiftedTimeSource>(device));
    ApplySeed(device);
}

std::shared_ptr<ManualTimeSource> UseVirtualTime(const DeviceFile& device) {
    auto time = std::make_shared<ManualTimeSource>(kVirtualStart);
    // Comes before `ApplyTimeAndSeed`, so that a seed in the file wins over the fixed one.
    Random::Seed(kVirtualSeed);
    ApplyTimeAndSeed(device, *time);
    Clock::Use(time);
    Workers::MakeRepeatable();
    return time;
}

void ApplyTimeAndSeed(const DeviceFile& device, ManualTimeSource& time) {
    if (const auto start = StartTimeOf(device)) time.SetNow(*start);
    if (const auto offset = UtcOffsetOf(device)) time.SetUtcOffset(*offset);
    ApplySeed(device);
}

std::optional<Vec2> ScreenSizeOf(const DeviceFile& device) {
    return device.Get<std::optional<Vec2>>("screen");
}

void SetScreen(const DeviceFile& device, Vec2 size) {
    // The shorter side counts as the phone's width, even in a wide window. At 1080 x 2340 pixels
    // and 360 dp, a dp is 3 pixels, a notch of 30 dp takes 90 and the density is 480 dpi.
    const float pixelsPerDp = std::min(size.x, size.y) / device.Get<float>("screen_width_dp");
    // The limit leaves at least half the height as safe area, however low the window is.
    const float notch = std::clamp(device.Get<float>("notch_dp") * pixelsPerDp, 0.0f, size.y / 2);
    Screen::Set({.size = size, .safeArea = {{0, 0}, {size.x, size.y - notch}}, .dpi = pixelsPerDp * kDpPerInch});
}

}  // namespace vialto::desktop
