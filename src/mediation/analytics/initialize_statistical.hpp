#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/analysis/event_parameter.hpp"
#include "mediation/bridge/android_ad_bridge.hpp"
#include "mediation/util/game_time.hpp"

namespace vialto::admux {

/// Times the steps of the start-up, and reports them all in "lib_mediation_initialize". Main thread only.
class InitializeStatistical {
public:
    using InitializeAction = std::function<void(const PlatformInfo&, const InitializedCallback&)>;

    void OnInitializeStart() { _initializeStartTime = GameTime::GetTimestamps(); }
    /// Sends the event.
    void OnInitializeEnd(bool success);

    void OnInitializeCoreStart() { _initializeCoreStartTime = GameTime::GetTimestamps(); }
    void OnSetDoNotSellInfo(int doNotSellRegion, bool isPrivacyRefused);
    void OnInitializeCoreEnd() { AddTimeSince("init_core_time", _initializeCoreStartTime); }

    void OnInitializeUmpStart() { _initializeUmpStartTime = GameTime::GetTimestamps(); }
    void OnInitializeUmpEnd(bool canRequestAds);

    void OnInitializeThirdAdsSdkStart() { _initializeThirdAdsSdkStartTime = GameTime::GetTimestamps(); }
    /// Starts one network through `action`, and notes its answer before passing that on. This object must outlive it.
    void ExecuteInitializePlatform(const PlatformInfo& platformInfo, InitializedCallback initializedCallback,
                                   const InitializeAction& action);
    void OnInitializeThirdAdsSdkEnd() { AddTimeSince("init_third_ads_sdk_time", _initializeThirdAdsSdkStartTime); }

private:
    void AddTimeSince(std::string key, int64_t start);

    nimbra::EventParameters _eventParameters;
    int64_t _initializeStartTime = 0;
    int64_t _initializeCoreStartTime = 0;
    int64_t _initializeUmpStartTime = 0;
    int64_t _initializeThirdAdsSdkStartTime = 0;
};

}  // namespace vialto::admux
