#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/subscription.hpp"
#include "base/task.hpp"
#include "framework/remoteconfig/remote_config.hpp"

namespace vialto::admux {

/// The library's view of the framework's remote configuration. In an app without that package no key has a value. Main
/// thread only.
class KXRemoteConfig {
public:
    static constexpr char kKeySampleRate[] = "lib_kx_sample_rate";
    static constexpr char kKeyTpxEnabled[] = "lib_kx_tpx_enabled";
    static constexpr char kKeyMaxDynamicBidsRate4Banner[] = "max_dynamic_bids_rate_banner";
    static constexpr char kKeyMaxDynamicBidsRate4Interstitial[] = "max_dynamic_bids_rate_interstitial";
    static constexpr char kKeyMaxDynamicBidsRate4Reward[] = "max_dynamic_bids_rate_reward";

    /// Waits for the framework's fetch, however that ends, then tells the listeners and starts the sampler.
    static Task<> Init();

    /// `listener` runs when `Init` ends, at once if that is past, and after every change.
    static Subscription ConfigChangedEvent(std::function<void()> listener);
    static void InvokeConfigChange();

    static nimbra::ConfigValue GetValue(const std::string& key);
    /// Waits for the fetch; nothing if it failed.
    static Task<std::optional<nimbra::ConfigValue>> GetValueAsync(std::string key);

    // Values that must not change during a run are copied to the preferences on every change, and read from there once.

    static void UpdateRemoteConfigCache();
    static std::optional<std::string> GetRemoteConfigCache(const std::string& key);
    static std::optional<std::string> FetchStaticValueForThisLifecycle(const std::string& key);

    static std::optional<bool> IsTpxEnable();
    /// A JSON object of rates. A built-in default doesn't count.
    static Task<std::optional<std::string>> GetSampleRate();
};

}  // namespace vialto::admux
