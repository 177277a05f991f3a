/*
 * Registers recorded analytics and fixed experiments as a test is constructed, gathers the
 * engine's log, and disposes of the profile's archives by name.
 */
#include "base/log.hpp"
#include "framework/archive/archives.hpp"
#include "game/data/analysis_archive.hpp"
#include "game/levels/normal_level_record.hpp"
#include "support/game_data_test.hpp"

namespace vialto::test {

using namespace nimbra;

GameDataTest::GameDataTest()
    : _analytics(GameContext::Register<RecordedAnalysis>()),
      _experiments(GameContext::Register<FixedExperiments>()),
      _logListener(Log::Listen([this](LogType, std::string_view line) {
          // Lines from other threads are left out, as `_gameLog` has no lock. It is declared
          // before `_logListener`, so it exists before the first line can arrive and outlives the
          // subscription.
          if (MainQueue::IsMainThread()) _gameLog.emplace_back(line);
      })) {}

void GameDataTest::CloseProfile() {
    RunFrames(2);
    for (const char* name : {"key_user_config", "key_game_setting", "key_shop_config", "key_time_config",
                             "key_version_config", "key_analysis_prefs_level", "key_dynamic_level_config"}) {
        Archives::GetArchive<IPreferenceArchive>(name)->Dispose();
    }
    Archives::GetJsonArchive<game::StoredAnalysisLevels>("key_analysis_level")->Dispose();
    Archives::GetJsonArchive<game::NormalLevelRecordList>("key_dynamic_level_record")->Dispose();
}

}  // namespace vialto::test
