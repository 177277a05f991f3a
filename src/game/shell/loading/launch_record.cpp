/*
 * Works on the stored profile at three moments of the start-up. RecordLaunch takes either the
 * first-launch path or the upgrade check, and both leave version marks that the next launch
 * compares with. InitSkins repairs the skins worn and can be run again, before and after the
 * catalog is loaded. RecordKilledAd filters analysis events and turns a matching one into a level,
 * a count and a kind of kill.
 */
#include "game/shell/loading/launch_record.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "base/saturating.hpp"
#include "base/text.hpp"
#include "framework/analysis/event_info.hpp"
#include "framework/archive/archive_batch.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/game_archive.hpp"
#include "game/data/log_utils.hpp"
#include "game/data/prefs_manager.hpp"
#include "game/data/shop_settings.hpp"
#include "platform/device.hpp"
#include "platform/services.hpp"

namespace vialto::game {
namespace {

constexpr int kFirstSkin = 1;
constexpr int64_t kLongWatchMilliseconds = 10'000;
constexpr int kRepeatedKills = 2;

void RecordFirstOpen(GameArchive& archive, const std::string& version) {
    // As one, or the next launch would take a first launch without its version for an update from the oldest one.
    const nimbra::ArchiveBatch firstOpen;
    // RecordLaunch chooses its path by the first-open state, so this belongs in the same batch as
    // the versions below.
    archive.UserConfig().SetFirstOpen();
    archive.DynamicArchive().MarkFirstOpenTime();
    AnalysisManager::SendNormalEvent("app_first_open", {{"app_version", version}});
    AnalysisManager::SetUserProperty("max_start_level", "1");
    archive.VersionConfig().SetInstallVersion(version);
    archive.VersionConfig().SetCurrentVersion(version);
    LogUtils::ApplicationLog("app install version is " + version);
}

void CheckUpgrade(VersionConfig& versions, const std::string& version) {
    const std::string installed = versions.InstallVersion();
    const std::string current = versions.CurrentVersion();
    LogUtils::ApplicationLog(fmt::format("app install version is {}, current version sign in {}", installed, current));
    // With 1.0 installed and 1.1 current, a run of 1.2 goes on and stores 1.2 below; the next run
    // of 1.2 finds it as current and returns here.
    if (installed == version || current == version) {
        return LogUtils::ApplicationLog(
            fmt::format("real current version is {}, because first install or checked upgrade logic, return", version));
    }
    // Must be tested before the current version is overwritten below, which would erase the sign
    // that none had been recorded.
    if (current == VersionConfig::kUnrecordedVersion) {
        LogUtils::ApplicationLog("version from 103 -> true");
        versions.SetVersionFrom103(true);
    }
    versions.SetCurrentVersion(version);
}

std::string TextOf(const nimbra::EventInfo& event, std::string_view key) {
    const nimbra::EventParameter* parameter = event.Find(key);
    return parameter ? parameter->ValueText() : "";
}

// A parameter that is absent or isn't a number reads as 0, so an event without activity_id passes
// the filter in RecordKilledAd.
int64_t NumberOf(const nimbra::EventInfo& event, std::string_view key) {
    return ParseInt64(TextOf(event, key)).value_or(0);
}

}  // namespace

void RecordLaunch() {
    GameArchive& archive = GameArchive::Instance();
    const std::string& version = platform::Get<platform::IDevice>().App().version;
    if (archive.UserConfig().IsFirstOpen()) return RecordFirstOpen(archive, version);
    AnalysisManager::SendNormalEvent("app_init");
    CheckUpgrade(archive.VersionConfig(), version);
}

void InitSkins() {
    ShopConfig& shop = GameArchive::Instance().ShopConfig();
    for (const ShopItemType kind : {ShopItemType::Tube, ShopItemType::Ball, ShopItemType::Theme}) {
        const int worn = shop.UsingSkin(kind);
        // Before the catalog is loaded it knows no skin at all.
        const bool catalogLoaded = ShopSettings::GetItem(kind, kFirstSkin) != nullptr;
        // Worn 0 means none and gives 1. Worn 5 stays 5 while the catalog is empty; once it is
        // loaded, 5 stays only if the catalog has it, and otherwise becomes 1.
        const int kept = worn != 0 && (!catalogLoaded || ShopSettings::GetItem(kind, worn)) ? worn : kFirstSkin;
        // A skin is owned before it is worn, so one worn is owned even if its record of that was lost.
        if (!shop.IsUnlock(kind, kept)) shop.Unlock(kind, kept);
        shop.SetUsingSkin(kind, kept);
    }
}

void RecordKilledAd(const nimbra::EventInfo& event) {
    using Scene = PrefsManager::AdKillSceneEnum;
    if (event.eventName != "lib_fullscreen_ad_killed") return;
    if (TextOf(event, "impression_scene") != "win" || NumberOf(event, "activity_id") != 0) return;

    // The record was read back from storage: a number beyond the range of a level is held at a limit, which names none.
    const auto level = static_cast<int>(std::clamp<int64_t>(NumberOf(event, "levelid"), std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
    // Compared before the new level is stored, as afterwards the two would always be equal.
    const bool sameLevel = level == PrefsManager::AdKilledLevel();
    if (!sameLevel) PrefsManager::SetAdKilledLevel(level);
    // At 10000 ms or more the kill is noted as a long watch, and the count of short ones is left
    // alone.
    if (NumberOf(event, "time_to_killed") >= kLongWatchMilliseconds) {
        return PrefsManager::SetAdKillScene(Scene::long_watch_kill);
    }
    // Two short kills in a row on level 7, with another level stored before, give 1 and then 2,
    // and the second is noted as a repeat. The sum stops at the largest int instead of
    // overflowing.
    const int count = sameLevel ? SaturatingAdd(PrefsManager::AdKilledCount(), 1) : 1;
    PrefsManager::SetAdKilledCount(count);
    if (count >= kRepeatedKills) PrefsManager::SetAdKillScene(Scene::short_watch_repeat_kill);
}

}  // namespace vialto::game
