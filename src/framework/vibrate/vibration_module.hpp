/*
 * Declares the haptics package as both a module with a start-up step and the interface that
 * callers resolve, leaving the vibrating to back-ends that it owns.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/runtime/package.hpp"
#include "framework/vibrate/vibration.hpp"

namespace vialto::nimbra {

/// Hands each request to its back-ends, of which Android has one.
class VibrationModule final : public PackageModule, public IVibration {
public:
    std::string Id() const override { return "VibrationModule"; }
    const ILogger* Logger() const override { return nullptr; }

    bool Haptic(Vibrator::HapticMode mode) override;
    bool HasVibrator() override;
    bool HasAmplitudeControl() override;
    bool VibrateCustomLevel(int level) override;
    void Cancel() override;

private:
    Task<> InitAsync() override;

    // Filled by `InitAsync` and owned here, so the back-ends die with the module.
    std::vector<std::unique_ptr<IVibration>> _services;
};

}  // namespace vialto::nimbra
