#pragma once

#include <string>

#include "base/json.hpp"
#include "base/task.hpp"

namespace vialto::admux {

/// Tells the plug-in which of its costly reports this install is to make, by the remotely configured rates.
struct SamplerHelper {
    static constexpr char kKeyAdLoadLatency[] = "ad_load_latency";
    static constexpr char kKeyTpAdx[] = "tp_adx";

    /// Keeps the switches up to date from now on.
    static void Init();

    static Task<> UpdateSampleRateSettings();
    /// Anything but a fitting number under `key` switches it off.
    static void UpdateSampleRateSettings(const std::string& key, const Json& sampleRateDict);

    static bool ShouldSample(double remoteSampleRate, double sampleThreshold) {
        return remoteSampleRate >= 0 && remoteSampleRate <= 1 && remoteSampleRate >= sampleThreshold;
    }
};

}  // namespace vialto::admux
