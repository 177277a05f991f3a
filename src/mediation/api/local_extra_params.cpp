/*
 * Packs the game's context for an ad in two shapes: typed parameters for analytics events, and a
 * JSON object for the impression's custom data.
 */
#include "mediation/api/local_extra_params.hpp"

#include "base/json.hpp"
#include "mediation/bridge/app_info.hpp"
#include "mediation/util/extensions.hpp"
#include "mediation/util/utils2.hpp"

namespace vialto::admux {

nimbra::EventParameters LocalExtraParams::BuildDataForAnalytics() const {
    nimbra::EventParameters parameters;
    // An unset field is left out rather than sent as 0, so a level 0 that was set can be told from
    // none.
    if (_activityName) parameters.emplace_back("activity_name", Extensions::ToAnalysisEventValue(*_activityName));
    if (_activityId) parameters.emplace_back("activity_id", *_activityId);
    if (_levelId) parameters.emplace_back("levelid", *_levelId);
    if (_rankId) parameters.emplace_back("rank_lid", *_rankId);
    if (_levelStartConfig) {
        parameters.emplace_back("level_start_config", Extensions::ToAnalysisEventValue(*_levelStartConfig));
    }
    return parameters;
}

// Unlike the analytics parameters, this leaves out the start config and keeps the activity name
// unconverted.
std::string LocalExtraParams::BuildDataForCustomData() const {
    Json data = Json::object();
    if (_activityName) data["activity_name"] = *_activityName;
    if (_activityId) data["activity_id"] = *_activityId;
    if (_levelId) data["levelid"] = *_levelId;
    if (_rankId) data["rank_lid"] = *_rankId;
    // These three are read at the time of the call, and are there even if the game has set
    // nothing.
    data["user_pseudo_id"] = AppInfo::GetUserPseudoId();
    data["version"] = AppInfo::GetAppVersionName();
    data["lib_net_status"] = NetworkUtils::GetNetworkStatus();
    return DumpJson(data);
}

}  // namespace vialto::admux
