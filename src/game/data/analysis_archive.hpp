#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "framework/archive/object_archive.hpp"
#include "game/data/stored_config.hpp"
#include "game/levels/level.hpp"

namespace vialto::game {

class UserConfig;

/// What has happened in one level, over all its starts.
struct AnalysisLevelData {
    int index = 0;
    int startNum = 0;  ///< Restarts included.
    int restartNum = 0;
    int revokeCount = 0;
    int addTubeCount = 0;
    float totalTime = 0;   ///< Seconds.
    float activeTime = 0;  ///< Part of the stored form; always 0.

    bool operator==(const AnalysisLevelData&) const = default;
};
BOOST_DESCRIBE_STRUCT(AnalysisLevelData, (),
                      (index, startNum, restartNum, revokeCount, addTubeCount, totalTime, activeTime))

/// The stored form of `AnalysisLevels`.
struct StoredAnalysisLevels {
    std::vector<AnalysisLevelData> analysisLevelDatas;
    std::vector<AnalysisLevelData> analysisSpecialDatas;
};
BOOST_DESCRIBE_STRUCT(StoredAnalysisLevels, (), (analysisLevelDatas, analysisSpecialDatas))

/// The records of classic and of special levels, by their index.
struct AnalysisLevels {
    void LoadLevels(const StoredAnalysisLevels& stored);
    StoredAnalysisLevels ToSaveData() const;

    std::map<int, AnalysisLevelData> analysisLevelDatas;
    std::map<int, AnalysisLevelData> analysisSpecialDatas;

    bool operator==(const AnalysisLevels&) const = default;
};

/// The play statistics that analytics events carry.
class AnalysisArchive final : StoredConfig {
public:
    explicit AnalysisArchive(const UserConfig& user);

    /// The live record, made on first use. It stays where it is for the process, and changes to it reach the disk with
    /// the next `SaveArchives`.
    AnalysisLevelData& GetAnalysisLevelData(int index, LevelMode mode);
    /// Starts writing the records, unless they are those that the last call wrote or that were loaded.
    void SaveArchives();

    /// The player's rank: how many different levels, classic and special, have been reached.
    int GetCumulateLevel();
    void AddCumulateLevel();
    void AddCumulateSpecial();

private:
    void CheckLevelCountInit();

    const UserConfig& _user;
    std::shared_ptr<nimbra::IJsonArchive<StoredAnalysisLevels>> _levelArchive;
    AnalysisLevels _analysisLevels;
    /// What the file holds, as far as this process knows: nothing known while there is no readable file.
    std::optional<AnalysisLevels> _savedLevels;
};

}  // namespace vialto::game
