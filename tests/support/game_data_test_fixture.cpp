#include <stdexcept>
#include <variant>

#include "base/log.hpp"
#include "framework/archive/archives.hpp"
#include "game/data/analysis_archive.hpp"
#include "game/levels/normal_level_record.hpp"
#include "support/game_data_test.hpp"

namespace vialto::test {

using namespace nimbra;

void RecordedAnalysis::SendEvent(std::string eventName, bool isSensitivity, EventParameters parameters) {
    const EventInfo event{std::move(eventName), isSensitivity, std::move(parameters)};
    events.push_back(event);
    _onSendEvent.Raise(event);
}

void RecordedAnalysis::SetUserProperty(std::string key, std::optional<std::string> value) {
    properties[key] = value.value_or("");
}

std::shared_ptr<ICondition> RecordedAnalysis::CreateCondition(ConditionFilter conditionFilter) {
    filter = std::move(conditionFilter);
    return {std::shared_ptr<void>(), this};  // The registry owns this for the process.
}

IStatisticsProvider& RecordedAnalysis::GetStatisticsProvider() {
    throw std::logic_error("Recorded analytics keep no statistics.");
}

std::vector<Json> RecordedAnalysis::Sent(std::string_view eventName) const {
    std::vector<Json> sent;
    for (const EventInfo& event : events) {
        if (event.eventName != eventName) continue;
        Json& object = sent.emplace_back(Json::object());
        for (const EventParameter& parameter : event.parameters) {
            std::visit([&](const auto& value) { object[parameter.key] = value; }, parameter.value);
        }
    }
    return sent;
}

Task<> RecordedAnalysis::InitAsync() {
    SetStatus(Status::Initialized);
    co_return;
}

GameDataTest::GameDataTest()
    : _analytics(GameContext::Register<RecordedAnalysis>()),
      _experiments(GameContext::Register<FixedExperiments>()),
      _logListener(Log::Listen([this](LogType, std::string_view line) {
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
