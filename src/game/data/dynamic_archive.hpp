#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/archive/object_archive.hpp"
#include "game/data/stored_config.hpp"
#include "game/levels/level_assets.hpp"
#include "game/levels/normal_level_record.hpp"

namespace vialto::admux {
enum class AdFormat;
}

namespace vialto::game {

template <class T>
struct DynamicValue;

/// What the dynamic difficulty has learnt about the player: the records of the latest wins, and running counters that
/// the next win turns into a record. Times are in seconds, revenue in currency units.
class DynamicArchive final : StoredConfig {
public:
    struct FoundRecord {
        size_t position;
        NormalLevelRecord record;
    };

    DynamicArchive();

    // The history

    /// The latest 25 wins at most, oldest first.
    const std::vector<NormalLevelRecord>& Records() const { return _history.NormalLevelRecords; }
    /// Books the win of level number `index` with the running counters, and resets those.
    void AddRecord(int index, int restartCount, float levelTime, int revokeCount, int addtubeCount, float winTime);
    /// A copy of the newest record of that level number.
    std::optional<FoundRecord> GetRecordLevel(int levelId) const;
    void SaveRecordLevel(size_t position, const NormalLevelRecord& levelRecord);
    int GetRestartCountInFiveLevel() const;

    // These go to the level's record if it has been won, as for the ad that follows a victory, and otherwise to the
    // running counters.

    /// `count` is 1 when a rewarded ad starts and -1 when it fails to show.
    void SetShowRewardSuccess(int levelId, int count);
    /// An ad has finished: books its time since `MarkAdStart`, and a triple click.
    void SetAdSuccess(int levelId, int clickCount);
    void SetPaidSuccess(admux::AdFormat adFormat, int levelId, float paid);
    /// The settings dialog was opened in the level in play.
    void SetSettingPVCount();

    // The running counters

    int RewardCountInLevel() const;
    int AdShowTimeInLevel() const;
    float BannerPaidInLevel() const;
    float InterstitialPaidInLevel() const;
    int RewardPaidCountInLevel() const;
    int TripleClickCountInLevel() const;
    int SettingPVCountInLevel() const;
    int AppQuitCountInLevel() const;
    int AppContinueCountInLevel() const;
    void AddAppQuitCountInLevel();
    void AddAppContinueCountInLevel();
    void ClearGameCount();

    void MarkAdStart();
    /// Since the last `MarkAdStart` of this launch; 0 without one.
    int GetAdShowTime() const;

    // Kept for the install

    /// Only an interstitial's positive price counts.
    void SetInterstitialEcpm(admux::AdFormat adFormat, float ecpm);
    /// The average of those, or 0.
    float GetInterstitialEcpm() const;
    /// Their sum and their number.
    float InterstitialEcpmInLevel() const;
    int InterstitialEcpmCount() const;

    game::UserGroupValue UserGroupValue() const;
    void SetUserGroupValue(game::UserGroupValue group);
    /// The player has stopped bringing interstitial revenue, which settles the group for good.
    bool KillAdGroupValue() const;
    void SetKillAdGroupValue(bool entered);
    /// The engagement score, or -1 until it is computed.
    int CGroupTargetValue() const;
    void SetCGroupTargetValue(int score);

    /// Unix seconds, or 0.
    int64_t FirstOpenTime() const;
    int64_t Level20StartTime() const;
    /// Both store the present time. Level 20 keeps its first start.
    void MarkFirstOpenTime();
    void MarkLevel20StartTime();

private:
    template <class T>
    T Read(const DynamicValue<T>& value) const;
    /// Both log what they store.
    template <class T>
    void Store(const DynamicValue<T>& value, T stored);
    template <class T>
    void Add(const DynamicValue<T>& value, T amount);

    /// Adds to the level's record or, if it has none, to the running counter. Neither goes below 0.
    template <class T>
    void Book(int levelId, T NormalLevelRecord::* field, const DynamicValue<T>& counter, T amount);

    void SaveHistory(const NormalLevelRecord& changed);

    std::shared_ptr<nimbra::IJsonArchive<NormalLevelRecordList>> _recordArchive;
    NormalLevelRecordList _history;
    int64_t _adStartSeconds = 0;
};

}  // namespace vialto::game
