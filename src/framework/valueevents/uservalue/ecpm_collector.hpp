// Thresholds that the revenue of a single impression exceeds, each reported once for an install. They are in the
// revenue's own unit: 0.05 is an eCPM of 50.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/json_storage.hpp"
#include "framework/valueevents/uservalue/paid_impression.hpp"

namespace vialto::nimbra {

class IAnalysis;
class IRegionalTraffic;

/// The remote thresholds, in the order in which they are checked.
struct ECpmCondition {
    using Ladder = std::optional<std::vector<double>>;

    Ladder interstitial_ecpm_threshold;
    Ladder rewarded_ecpm_threshold;
    Ladder banner_ecpm_threshold;
    /// For every format.
    Ladder ecpm_threshold;
};
BOOST_DESCRIBE_STRUCT(ECpmCondition, (),
                      (interstitial_ecpm_threshold, rewarded_ecpm_threshold, banner_ecpm_threshold, ecpm_threshold))

/// One ladder, and how much of it has been reported.
struct ECpmInfo {
    /// Reports each threshold that `revenue` is the first to exceed. True if there was any.
    bool CheckRevenue(double revenue, IAnalysis& analysis);
    /// Those thresholds, each once.
    std::vector<double> PeekRevenue(double revenue) const;
    bool IsAced(double threshold) const;
    /// "ecpm_exceed_0_05".
    std::string GetEventName(double threshold) const;

    /// What the names of its events begin with.
    std::string key;
    std::vector<double> acedRevenues{};
    /// Not stored.
    ECpmCondition::Ladder thresholds{};
};
BOOST_DESCRIBE_STRUCT(ECpmInfo, (), (key, acedRevenues))

struct ECpmRecord {
    void Init(const ECpmCondition& condition);
    ECpmInfo& LadderOf(uservalue::AdFormat format);

    ECpmInfo interstitialInfo{"interstitial_ecpm"};
    ECpmInfo rewardedInfo{"rewarded_ecpm"};
    ECpmInfo bannerInfo{"banner_ecpm"};
    ECpmInfo eCpmInfo{"ecpm"};
};
BOOST_DESCRIBE_STRUCT(ECpmRecord, (), (interstitialInfo, rewardedInfo, bannerInfo, eCpmInfo))

class ECpmCollector {
public:
    explicit ECpmCollector(std::string recordName) : _recordStorage(std::move(recordName)) {}

    /// Binds the thresholds of a remote text, unless that is empty or malformed.
    void UpdateConditions(const std::string& text);
    /// Whether thresholds have been bound in this launch.
    bool IsAvailable() const { return _isAvailable; }

    /// An internal build, whose ads pay nothing, draws the revenue by chance.
    void Collect(IAnalysis& analysis, const IRegionalTraffic& traffic, double revenue, uservalue::AdFormat format);

private:
    JsonStorage<ECpmRecord> _recordStorage;
    bool _isAvailable = false;
};

}  // namespace vialto::nimbra
