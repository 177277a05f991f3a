#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/analysis/event_parameter.hpp"
#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

class AdErrorClient;
class IPluginAd;
class RequestParameter;
struct AdParameter;

struct LoadLatencyInfo {
    /// As requested.
    std::string unitId;
    AdFormat adFormat = AdFormat::UnKnown;
    std::string requestId;
};

/// AppLovin may tell, with a load result, how long each network of its own waterfall took. This turns such reports
/// into "adslog_load_latency" events. One an ad client.
class LoadLatencyEventHelper {
public:
    /// The parameters of the events of one report, at most 16 networks to each; none if it can't be read.
    static std::vector<nimbra::EventParameters> TransformLatencyEvent(const LoadLatencyInfo& info,
                                                                      std::string_view loadLatency);

    void OnInstantUpdate(const RequestParameter& reqParam, const AdParameter& adParam);
    void OnAdLoaded(const std::string& unitId, const IPluginAd* pluginAd) const;
    void OnAdFailedToLoad(const std::string& unitId, const AdErrorClient& error) const;

private:
    /// Only AppLovin's units.
    std::map<std::string, LoadLatencyInfo> _unitIdToRequestIdDict;
};

}  // namespace vialto::admux
