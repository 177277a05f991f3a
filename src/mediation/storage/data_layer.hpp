#pragma once

#include "base/task.hpp"
#include "mediation/api/ad_types.hpp"

namespace vialto::admux {

class IMediationAd;
struct AdFillRecord;

/// The fill history, as the load methods use it.
class DataLayer {
public:
    static const DataLayer& GetInstance();

    /// A record that can't be stored is only logged: no load depends on it.
    Task<> SaveAdFillRecord(AdFillRecord record) const;

    /// A floor price: the highest value among the format's last 20 fills, times a remotely configured rate or else 0.9.
    /// It is 0 without history, which includes a query that fails, and -1 if the store could not be opened.
    Task<double> FindHighestValueAdFillRecordFromRecent20Async(AdFormat adFormat) const;
};

struct AdLifecycle {
    struct In {
        /// Adds the ad to the fill history, unless it is a duplicate.
        static void OnAdLoaded(const IMediationAd& ad);
    };
};

}  // namespace vialto::admux
