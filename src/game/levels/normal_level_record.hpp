#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include <boost/describe/class.hpp>

#include "base/saturating.hpp"

namespace vialto::game {

/// How one normal level was won. Times are in seconds, revenue in currency units.
struct NormalLevelRecord {
    int levelIndex = 0;  ///< The level's number, from 1.
    int restartCount = 0;
    float totalTime = 0;  ///< Over all attempts.
    int rewardCount = 0;  ///< Rewarded ads started, less those that failed to show.
    int itemCount = 0;    ///< Undos and extra tubes.
    int undoCount = 0;
    float interstitialEcpm = 0;  ///< Part of the stored form; always 0.
    int rewardPaidCount = 0;     ///< Revenue reports of rewarded ads.
    float bannerPaid = 0;
    float interstitialPaid = 0;
    int tripleClick = 0;     ///< Ads that were clicked three times or more.
    int settingPVCount = 0;  ///< Openings of the settings dialog.
    int appQuitCount = 0;
    int appContinueCount = 0;
    int adShowTime = 0;
    float gameWinTime = 0;  ///< Of the winning attempt.
};
BOOST_DESCRIBE_STRUCT(NormalLevelRecord, (),
                      (levelIndex, restartCount, totalTime, rewardCount, itemCount, undoCount, interstitialEcpm,
                       rewardPaidCount, bannerPaid, interstitialPaid, tripleClick, settingPVCount, appQuitCount,
                       appContinueCount, adShowTime, gameWinTime))

struct NormalLevelRecordList {
    std::vector<NormalLevelRecord> NormalLevelRecords;  ///< Oldest first.
};
BOOST_DESCRIBE_STRUCT(NormalLevelRecordList, (), (NormalLevelRecords))

using RecordSpan = std::span<const NormalLevelRecord>;

/// The last `count` records, or all if there are fewer.
inline RecordSpan Newest(RecordSpan records, size_t count) {
    return records.last(std::min(count, records.size()));
}

/// Held at the limits of `T`, since a stored record may hold a counter that had reached its limit.
template <class T>
T Sum(RecordSpan records, T NormalLevelRecord::* field) {
    T sum{};
    for (const NormalLevelRecord& record : records) sum = SaturatingAdd(sum, record.*field);
    return sum;
}

}  // namespace vialto::game
