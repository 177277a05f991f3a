#pragma once

#include <memory>
#include <optional>

#include "base/clock.hpp"
#include "base/geometry.hpp"

namespace vialto::desktop {

class DeviceFile;

// What the device file says about time, chance and the screen.

/// Real time, moved to the file's start time and time zone where it gives them.
void UseRealTime(const DeviceFile& device);

/// A clock that the caller advances. What the file leaves open is fixed, and workers answer in a fixed order, so that
/// the same commands give the same run.
std::shared_ptr<ManualTimeSource> UseVirtualTime(const DeviceFile& device);

/// Applies the start time, time zone and seed that the file gives, and leaves the rest.
void ApplyTimeAndSeed(const DeviceFile& device, ManualTimeSource& time);

std::optional<Vec2> ScreenSizeOf(const DeviceFile& device);

/// Tells the engine of a screen of `size` pixels, with a phone's density and notch.
void SetScreen(const DeviceFile& device, Vec2 size);

}  // namespace vialto::desktop
