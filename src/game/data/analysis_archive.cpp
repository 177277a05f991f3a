#include "game/data/analysis_archive.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "framework/archive/archives.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/user_config.hpp"

namespace vialto::game {
namespace {

constexpr char kCumulateLevel[] = "key_cumulate_level";
constexpr char kCumulateSpecial[] = "key_cumulate_special";

}  // namespace

void AnalysisLevels::LoadLevels(const StoredAnalysisLevels& stored) {
    for (const AnalysisLevelData& level : stored.analysisLevelDatas) analysisLevelDatas.emplace(level.index, level);
    for (const AnalysisLevelData& level : stored.analysisSpecialDatas) analysisSpecialDatas.emplace(level.index, level);
}

StoredAnalysisLevels AnalysisLevels::ToSaveData() const {
    StoredAnalysisLevels stored;
    for (const auto& [index, level] : analysisLevelDatas) stored.analysisLevelDatas.push_back(level);
    for (const auto& [index, level] : analysisSpecialDatas) stored.analysisSpecialDatas.push_back(level);
    return stored;
}

AnalysisArchive::AnalysisArchive(const UserConfig& user)
    : StoredConfig("key_analysis_prefs_level"),
      _user(user),
      _levelArchive(nimbra::Archives::GetJsonArchive<StoredAnalysisLevels>("key_analysis_level")) {
    if (const auto* stored = _levelArchive->MemoryValue()) {
        _analysisLevels.LoadLevels(*stored);
        _savedLevels = _analysisLevels;
    }
}

AnalysisLevelData& AnalysisArchive::GetAnalysisLevelData(int index, LevelMode mode) {
    if (mode != LevelMode::Classic && mode != LevelMode::Special)
        throw std::invalid_argument("No Matched Analysis Level Data!");
    auto& levels =
        mode == LevelMode::Special ? _analysisLevels.analysisSpecialDatas : _analysisLevels.analysisLevelDatas;
    return levels.try_emplace(index, AnalysisLevelData{.index = index}).first->second;
}

void AnalysisArchive::SaveArchives() {
    // The file holds a record for every level ever played and is written whole, at every pause and return: one that
    // would write what it already holds, as the return from an ad does, is skipped, so that long play costs no more.
    if (_analysisLevels == _savedLevels) return;
    _savedLevels = _analysisLevels;
    _levelArchive->SetValue(_analysisLevels.ToSaveData());
    _levelArchive->Save();
}

int AnalysisArchive::GetCumulateLevel() {
    CheckLevelCountInit();
    const int64_t both = int64_t{ReadCount(kCumulateLevel, 0)} + ReadCount(kCumulateSpecial, 0);
    return static_cast<int>(std::min<int64_t>(both, std::numeric_limits<int>::max()));
}

void AnalysisArchive::AddCumulateLevel() {
    CheckLevelCountInit();
    AddToInt(kCumulateLevel, 1);
}

void AnalysisArchive::AddCumulateSpecial() {
    AddToInt(kCumulateSpecial, 1);
}

/// A profile that is older than the count starts it from its progress.
void AnalysisArchive::CheckLevelCountInit() {
    if (ReadKey<int>(kCumulateLevel, -1) >= 0) return;
    const int reached = std::max(_user.MaxNormalLevel(), 0);
    LogUtils::DataLog(fmt::format("cumulate level init as {}", reached));
    WriteKey<int>(kCumulateLevel, reached);
}

}  // namespace vialto::game
