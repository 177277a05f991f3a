/*
 * Settles at construction which kinds of event are held back, and afterwards only refreshes the
 * cache that the next launch reads. The constructor tests the region, turns the cached switches
 * into _blockStates and reports a block if there is one; the ShouldBlock methods then just look
 * that map up. The asynchronous part runs after the first fetch and at each configuration change.
 * It writes to _storage and leaves _blockStates alone, so the answers can't change during a run.
 */
#include "framework/valueevents/remote/regional_traffic_service.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "base/format.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/analysis/analysis.hpp"
#include "framework/archive/archives.hpp"
#include "framework/runtime/main_thread_sync_context.hpp"
#include "framework/valueevents/remote/remote_utility.hpp"
#include "framework/valueevents/required_package.hpp"
#include "platform/locale.hpp"

namespace vialto::nimbra {
namespace {

/// The remote switches. They are texts, and only "false" lets a kind through.
struct BlockConfig {
    // The field names become the keys of _blockStates, so the texts in the ShouldBlock methods
    // must match them. A mismatch would show only inside the region, as the map isn't consulted
    // elsewhere.
    std::string core_event_config_block;
    std::string user_value_event_config_block;
    std::string user_value_iaap_config_block;
    std::string ecpm_event_config_block;
    /// Only reported.
    std::string mediation_block;
};
BOOST_DESCRIBE_STRUCT(BlockConfig, (),
                      (core_event_config_block, user_value_event_config_block, user_value_iaap_config_block,
                       ecpm_event_config_block, mediation_block))

bool TimeZoneLocalNeedBlock() {
    const std::chrono::minutes offset = Clock::UtcOffset();
    RemoteControllerLogger::Instance().Info("TimeZone = " + ToText(static_cast<float>(offset.count()) / 60));
    // Compared in whole minutes, apart from the rounded figure in the log: an offset of 210
    // minutes is logged as 3.5 and matches the first value.
    return offset == 3h + 30min || offset == 4h + 30min;
}

bool DeviceLanguageNeedBlock() {
    // Asked only when the time zone has matched, and both must agree before anything is blocked.
    return EqualsIgnoreCase(platform::Locale::OfDevice().CultureName(), "fa-ir");
}

constexpr char kCachePrefix[] = "lib_remote_cache_key_";

BlockConfig GetStaticValueForThisLifecycle(const IFileArchive& cache, std::string_view name) {
    const std::optional<std::string> cached = cache.Value();
    // A missing text takes the same path as an empty one, through the catch below. `cached` is
    // kept to tell the two apart in the log.
    const std::string text = cached.value_or("");
    bool holdsNoRecord = false;
    try {
        const Json value = ParseJson(text);
        // A bare null is read without complaint but holds no switches, which is as wrong as an empty text.
        holdsNoRecord = value.is_null();
        if (holdsNoRecord) throw JsonError("the text holds no record");
        return FromJson<BlockConfig>(value);
    } catch (const JsonError& error) {
        // The archive is named in a line of its own, as the cached text may hold any bytes, line breaks among them.
        RemoteControllerLogger::Instance().Warn(
            IsBlank(text)   ? fmt::format("Archive {} holds no switches: {}", name,
                                        cached ? "its text is empty" : "nothing has been cached")
            : holdsNoRecord ? fmt::format("Archive {} holds no switches: its text is null", name)
                            : fmt::format("Archive {} is not used: its text can't be read", name));
        RemoteControllerLogger::Instance().Warn(fmt::format("Json resolve error：({}).config=>{}", error.what(), text));
        // Empty switches aren't "false", so inside the region an unreadable cache blocks every
        // kind.
        return {};
    }
}

}  // namespace

RegionalTrafficService::RegionalTrafficService(RemoteController& module)
    : HostedService(module),
      _inRegion(TimeZoneLocalNeedBlock() && DeviceLanguageNeedBlock()),
      _storage(Archives::GetArchive<IFileArchive>(kCachePrefix + module.Settings().RemoteConfigKey)) {
    // Has to come before SendBlockEvent, which looks up the states that this fills.
    SetUpBlockState(kCachePrefix + module.Settings().RemoteConfigKey);
    SendBlockEvent();
}

bool RegionalTrafficService::ShouldBlockCoreEvent() const {
    return ShouldBlock("core_event_config_block");
}

bool RegionalTrafficService::ShouldBlockUserValueEvent() const {
    return ShouldBlock("user_value_event_config_block");
}

bool RegionalTrafficService::ShouldBlockUserValueIaapEvent() const {
    return ShouldBlock("user_value_iaap_config_block");
}

bool RegionalTrafficService::ShouldBlockEcpmEvent() const {
    return ShouldBlock("ecpm_event_config_block");
}

void RegionalTrafficService::SetUpBlockState(std::string_view archive) {
    const BlockConfig config = GetStaticValueForThisLifecycle(*_storage, archive);
    ForEachField(config, [this](std::string_view name, const std::string& value) {
        // "false" and "False" let a kind through; "true", "0" and an empty text all block it.
        _blockStates[std::string(name)] = !EqualsIgnoreCase(value, "false");
    });
}

void RegionalTrafficService::SendBlockEvent() const {
    // Sends nothing outside the region, or if every switch is "false". Otherwise the event lists
    // all the states, including those of kinds that are let through, and mediation_block alone is
    // enough to set it off.
    if (std::ranges::none_of(_blockStates, [this](const auto& state) { return ShouldBlock(state.first); })) return;
    EventParameters parameters;
    for (const auto& [name, blocked] : _blockStates) parameters.emplace_back(name, blocked);
    RequiredPackage<IAnalysis>().SendEvent("lib_ir_block", std::move(parameters));
}

Task<> RegionalTrafficService::OnInitializing() {
    try {
        // Subscribed before the wait, so that a change during the fetch isn't missed.
        _configChanged = RemoteUtility::ConfigChangedEvent().Subscribe([this] { OnConfigChanged(); });
        co_await RemoteUtility::WaitForCompletion();
        co_await UpdateRemoteConfigCacheAsync();
        SetStatus(Status::Initialized);
    } catch (...) {
        Log(MessageOf(std::current_exception()), LogLevel::Error);
        SetStatus(Status::InitializeFailed);
    }
}

Task<> RegionalTrafficService::OnConfigChanged() {
    // The subscriber drops this task, so an exception that left it would reach nobody who awaits
    // it. It ends in the log instead.
    try {
        co_await UpdateRemoteConfigCacheAsync();
    } catch (...) {
        Log("Error in config change handler: " + MessageOf(std::current_exception()), LogLevel::Info);
    }
}

Task<> RegionalTrafficService::UpdateRemoteConfigCacheAsync() {
    MainThreadSyncContext::CheckMainThreadContext();
    const std::string key = MainModule().Settings().RemoteConfigKey;
    // UpdateCache is a plain function and no coroutine, so what fails before the save throws at
    // the call and is logged with its key. Errors of the write itself come out of the await
    // further down, where any but a ReportedError goes on to the caller.
    Task<> saved;
    try {
        saved = UpdateCache(key);
    } catch (const std::exception& error) {
        Log(fmt::format("Failed to update cache for key {}: {}", key, error.what()), LogLevel::Info);
        co_return;
    }
    try {
        co_await saved;
    } catch (const ReportedError&) {
        // The archives have logged it. The switches of this run are read at start-up, and the cache is written again
        // at the next change, so a failed write fails neither the start-up nor the change.
    }
}

/// Gives the save, if there is one. Only what the server said is cached, never a built-in default.
Task<> RegionalTrafficService::UpdateCache(const std::string& key) {
    const ILogger& logger = RemoteControllerLogger::Instance();
    const ConfigValue value = RemoteUtility::GetValue(key);
    // Leaves before the storage is touched, so the server's last answer stays cached.
    if (value.Source() == ValueSource::Local) {
        logger.Info(fmt::format("Update cache skip, remoteConfig Key={} source is [Local] but require [Remote]", key));
        return CompletedTask();
    }
    if (value.Source() == ValueSource::None) {
        logger.Info(fmt::format("RemoteConfig Key={} not exist or null, remove from cache", key));
        // With nothing cached, the next launch finds no switches, and inside the region that
        // blocks every kind.
        _storage->Clear();
    } else {
        logger.Info(fmt::format("RemoteConfig Key={}, update cache to [{}]", key, value.StringValue()));
        _storage->SetValue(value.StringValue());
    }
    return _storage->Save();
}

}  // namespace vialto::nimbra
