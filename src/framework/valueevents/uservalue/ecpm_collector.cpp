/*
 * Checks the revenue of single impressions against remote thresholds and sends an event for each
 * one newly exceeded. UpdateConditions puts the thresholds into the stored record, and Collect
 * then tries two ladders for an impression: the general one and that of its format. What has been
 * reported is kept in acedRevenues, which is saved after any report and so outlasts the launch.
 */
#include "framework/valueevents/uservalue/ecpm_collector.hpp"

#include <algorithm>

#include "base/format.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "framework/runtime/n.hpp"
#include "framework/valueevents/remote/remote_control.hpp"
#include "framework/valueevents/rules/rule_events.hpp"
#include "framework/valueevents/value_event_settings.hpp"

namespace vialto::nimbra {
namespace {

constexpr float kLeastDebugRevenue = 0.01f;
constexpr float kMostDebugRevenue = 1;

std::optional<ECpmCondition> ParseECpmConditionJson(const std::string& text) {
    try {
        return text.empty() ? std::nullopt : FromJsonText<std::optional<ECpmCondition>>(text);
    } catch (const JsonError& error) {
        UserValueEventLogger::Instance().Error(std::string("eCPM thresholds: ") + error.what());
        return std::nullopt;
    }
}

}  // namespace

bool ECpmInfo::CheckRevenue(double revenue, IAnalysis& analysis) {
    const ILogger& logger = UserValueEventLogger::Instance();
    if (!thresholds) logger.Debug("[" + key + "] ECpmCondition is null");
    // Complete before the loop adds to acedRevenues. With thresholds 0.01, 0.05 and 0.1, of which
    // 0.05 has been reported, a revenue of 0.2 gives 0.01 and 0.1.
    const std::vector<double> exceeded = PeekRevenue(revenue);
    for (const double threshold : exceeded) {
        acedRevenues.push_back(threshold);
        const std::string name = GetEventName(threshold);
        logger.Info("[" + name + "] Ac");
        SendRuleEvent(analysis, name, {{"value", revenue}}, logger);
    }
    return !exceeded.empty();
}

std::vector<double> ECpmInfo::PeekRevenue(double revenue) const {
    std::vector<double> exceeded;
    if (!thresholds) return exceeded;
    for (const double threshold : *thresholds) {
        // IsAced covers earlier impressions, and the count a threshold that the list repeats. The
        // comparison below is strict: 0.05 doesn't exceed 0.05.
        const bool isNew = !IsAced(threshold) && std::ranges::count(exceeded, threshold) == 0;
        if (threshold < revenue && isNew) exceeded.push_back(threshold);
    }
    return exceeded;
}

bool ECpmInfo::IsAced(double threshold) const {
    return std::ranges::count(acedRevenues, threshold) > 0;
}

std::string ECpmInfo::GetEventName(double threshold) const {
    return key + "_exceed_" + ReplaceAll(ToText(threshold), ".", "_");
}

void ECpmRecord::Init(const ECpmCondition& condition) {
    // Only the thresholds are replaced. acedRevenues stays, so a value reported in an earlier
    // launch isn't reported again, while one changed from 0.05 to 0.06 counts as new.
    interstitialInfo.thresholds = condition.interstitial_ecpm_threshold;
    rewardedInfo.thresholds = condition.rewarded_ecpm_threshold;
    bannerInfo.thresholds = condition.banner_ecpm_threshold;
    eCpmInfo.thresholds = condition.ecpm_threshold;
}

ECpmInfo& ECpmRecord::LadderOf(uservalue::AdFormat format) {
    if (format == uservalue::AdFormat::Reward) return rewardedInfo;
    return format == uservalue::AdFormat::Interstitial ? interstitialInfo : bannerInfo;
}

void ECpmCollector::UpdateConditions(const std::string& text) {
    if (const std::optional<ECpmCondition> condition = ParseECpmConditionJson(text)) {
        _recordStorage.Data().Init(*condition);
        _isAvailable = true;
    }
}

void ECpmCollector::Collect(IAnalysis& analysis, const IRegionalTraffic& traffic, double revenue,
                            uservalue::AdFormat format) {
    const ILogger& logger = UserValueEventLogger::Instance();
    if (N::IsInnerDebug()) {
        // Changes this call's own copy, so the value rules still get the real revenue.
        revenue = Random::Range(kLeastDebugRevenue, kMostDebugRevenue);
        logger.Info(FormatPattern(" eCPM : AdFormat:{0}, [Debug]Revenue:{1}", format, revenue));
    }
    if (traffic.ShouldBlockEcpmEvent()) {
        logger.Info("ECpm Event Need Block By RemoteBlocker.");
        return;
    }
    ECpmRecord& record = _recordStorage.Data();
    bool reported = record.eCpmInfo.CheckRevenue(revenue, analysis);
    // Joined with |= because || would skip the format's ladder whenever the general one has
    // reported.
    reported |= record.LadderOf(format).CheckRevenue(revenue, analysis);
    if (reported) _recordStorage.Save();
}

}  // namespace vialto::nimbra
