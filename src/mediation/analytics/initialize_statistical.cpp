/*
 * Collects the start-up's timings and outcomes in one growing list, which a single event carries
 * at the end. Each start method keeps a stamp, and its end method adds the time since then, so
 * they have to be called in pairs.
 */
#include "mediation/analytics/initialize_statistical.hpp"

#include <utility>

#include <fmt/format.h>

#include "mediation/analytics/analysis_module.hpp"
#include "mediation/config/mediation_settings.hpp"

namespace vialto::admux {

void InitializeStatistical::OnInitializeEnd(bool success) {
    AddTimeSince("total_time", _initializeStartTime);
    _eventParameters.emplace_back("success", FlagText(success));
    // The list is copied into the event, so whatever is added after this call isn't part of it.
    AnalysisModule::SendEvent("lib_mediation_initialize", _eventParameters);
}

void InitializeStatistical::OnSetDoNotSellInfo(int doNotSellRegion, bool isPrivacyRefused) {
    // The second figure is 1 if privacy was not refused: region 3 gives "3_0" after a refusal and
    // "3_1" otherwise.
    _eventParameters.emplace_back("do_not_sell", fmt::format("{}_{}", doNotSellRegion, isPrivacyRefused ? 0 : 1));
}

void InitializeStatistical::OnInitializeUmpEnd(bool canRequestAds) {
    AddTimeSince("init_ump_time", _initializeUmpStartTime);
    _eventParameters.emplace_back("init_ump_canRequestAds", FlagText(canRequestAds));
}

void InitializeStatistical::ExecuteInitializePlatform(const PlatformInfo& platformInfo,
                                                      InitializedCallback initializedCallback,
                                                      const InitializeAction& action) {
    const int network = static_cast<int>(platformInfo.platformId);
    // Held by the callback and not by a member, so networks that start side by side don't
    // overwrite each other's stamp.
    const int64_t start = GameTime::GetTimestamps();
    action(platformInfo, [this, network, start, callback = std::move(initializedCallback)](bool success) {
        // Noted before the callback runs, so a callback that ends the start-up still sends this
        // network's result. An empty callback is allowed.
        _eventParameters.emplace_back(fmt::format("init_success_{}", network), FlagText(success));
        AddTimeSince(fmt::format("init_time_{}", network), start);
        if (callback) callback(success);
    });
}

void InitializeStatistical::AddTimeSince(std::string key, int64_t start) {
    _eventParameters.emplace_back(std::move(key), GameTime::GetTimestamps() - start);
}

}  // namespace vialto::admux
