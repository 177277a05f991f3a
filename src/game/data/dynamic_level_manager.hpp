#pragma once

#include <string_view>

#include "game/data/dynamic_archive.hpp"
#include "game/data/singleton.hpp"
#include "game/levels/analysis_level_config.hpp"
#include "game/levels/level_assets.hpp"

namespace vialto::game {

/// Steers the difficulty of levels 21 to 300: it puts the player into a group by the way the first levels were played,
/// and in the experiment's group B hands out that group's levels. Main thread only.
class DynamicLevelManager final : public Singleton<DynamicLevelManager> {
public:
    /// Once a launch; a second call throws `std::logic_error`.
    void LoadLevelAssets(DynamicLevelAssets assets);
    static void SetDdaExpUserProperty();

    AnalysisLevelConfig& LevelConfig() { return _levelConfig; }
    /// The number of the normal level in play, to which ads are booked.
    static int LevelId();

    /// Whether the level at this index (from 0) comes from the player's group. Asking assigns the group, scores the
    /// player and reports both, each as soon as enough levels have been won.
    bool NeedOverrideLevel(int sourceLevelIndex);
    /// The group's level; null outside the experiment's group B, or if the group has none there.
    const NormalLevel* GetLevel(int sourceLevelIndex) const;

    // As `DynamicArchive` describes them.

    void AddRecord(int index, int restartCount, float levelTime, int revokeCount, int addtubeCount, float winTime) {
        _archive.AddRecord(index, restartCount, levelTime, revokeCount, addtubeCount, winTime);
    }
    int GetRestartCountInFiveLevel() const { return _archive.GetRestartCountInFiveLevel(); }
    void SetAdStart() { _archive.MarkAdStart(); }
    void SetShowRewardSuccess(int levelId, int count) { _archive.SetShowRewardSuccess(levelId, count); }
    void SetAdSuccess(int levelId, int clickCount) { _archive.SetAdSuccess(levelId, clickCount); }
    /// A `levelId` of 0 or less stands for `LevelId`.
    void SetPaidSuccess(admux::AdFormat adFormat, int levelId, double paid);
    void SetInterstitialEcpm(admux::AdFormat adFormat, double ecpm);

    /// A debug line, marked with the experiment's group.
    static void Log(std::string_view message);

private:
    friend Singleton;
    DynamicLevelManager();

    void SetGroupBRank(int levelNumber);
    void AssignGroup(int levelNumber);
    void CheckKillAd(int levelNumber);
    void SetGroupCTargetValue(int levelNumber);

    DynamicArchive& _archive;
    AnalysisLevelConfig _levelConfig;
    DynamicLevelAssets _groupLevels;
};

}  // namespace vialto::game
