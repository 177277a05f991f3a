/*
 * Stores the player's progress, language, wallet and one-time flags under string keys in the
 * archive that `StoredConfig` provides, with a default for a key that holds nothing yet. The
 * highest normal level also lives in `PrefsManager`: setting it writes the archive first, and a
 * task copies it across once that write has landed, while `ReconcileLegacyLevel` brings the two
 * stores level. Gold and props go through shared private helpers, which change the counts and then
 * report the gold balance to analytics. A prop change can touch two keys, so it runs inside an
 * `ArchiveBatch`.
 */
#include "game/data/user_config.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "base/enum_names.hpp"
#include "base/log.hpp"
#include "base/task.hpp"
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_batch.hpp"
#include "framework/archive/preference_archive.hpp"
#include "game/data/analysis_manager.hpp"
#include "game/data/language_settings.hpp"
#include "game/data/prefs_manager.hpp"
#include "platform/locale.hpp"

namespace vialto::game {
namespace {

using localization::LocalLanguage;

// Saved values are found by these strings. Under a changed name a value would read as its default,
// and the player would lose what was stored.
constexpr char kMaxLevel[] = "key_max_level";
constexpr char kArrivedNormalLevel[] = "key_arrived_normal_level";
constexpr char kArrivedSpecialLevel[] = "key_arrived_special_level";
constexpr char kPassedNormalLevel[] = "key_passed_normal_level";
constexpr char kPassedSpecialLevel[] = "key_passed_special_level";
constexpr char kLocaleLanguage[] = "key_locale_language";
constexpr char kGold[] = "key_gold";
constexpr char kChestLevelCount[] = "key_chest_level_count";
constexpr char kUnclaimedChests[] = "key_chest_unclaimed";
constexpr char kFirstOpen[] = "key_first_open";
constexpr char kPrivacy[] = "key_privacy";
constexpr char kScoreGuide[] = "key_score_guide";

// Reads the level back from the archive after the wait instead of taking it as an argument, so
// after several quick writes the copy gets what the archive holds by then. The pointer is taken by
// value because a coroutine keeps such parameters in its own frame: the archive stays alive until
// the task ends.
Task<> MirrorLevel(Task<> stored, std::shared_ptr<nimbra::IPreferenceArchive> archive) {
    try {
        co_await stored;
    } catch (const ReportedError&) {
        co_return;  // The archive is written again later, and the next launch copies the level.
    }
    // The same range as in `MaxNormalLevel`, so that the two stores agree on odd values too: a
    // stored -3 is mirrored as 0.
    PrefsManager::SetUserlevel(
        std::clamp(nimbra::ReadOrForget(*archive, kMaxLevel, 0), 0, UserConfig::kLastLevelIndex));
}

}  // namespace

// What sets one kind of prop apart, so that `AddProps` and `ReduceProps` can serve both kinds.
// `key` holds the whole count, `fromAdKey` the part of it that ads granted, and `initialCount` is
// what a player without a stored count has.
struct UserConfig::Prop {
    const char* key;
    const char* fromAdKey;
    int initialCount;
};

const UserConfig::Prop UserConfig::kRevoke{"key_revoke_prop", "key_revoke_prop_from_ad", kDefaultRevokeCount};
const UserConfig::Prop UserConfig::kBottle{"key_bottle_prop", "key_bottle_prop_from_ad", kDefaultBottleCount};

UserConfig::UserConfig() : StoredConfig("key_user_config") {}

// Reads both levels before writing, so at most one of the two tests holds and equal levels cause
// no write. With 12 in the preferences and 9 in the archive, the archive gets 12; the other way
// round, the preferences do.
void UserConfig::ReconcileLegacyLevel() {
    const int legacy = std::clamp(PrefsManager::Userlevel(), 0, kLastLevelIndex);
    const int archived = MaxNormalLevel();
    if (archived < legacy) SetMaxNormalLevel(legacy);
    if (legacy < archived) PrefsManager::SetUserlevel(archived);
}

int UserConfig::MaxNormalLevel() const {
    return std::clamp(ReadKey<int>(kMaxLevel, 0), 0, kLastLevelIndex);
}

void UserConfig::SetMaxNormalLevel(int index) {
    WriteKey<int>(kMaxLevel, index);
    // Has to follow the write, since the mirror waits for work that is already under way.
    MirrorLevelOnceStored();
    // `1LL` widens the sum, so an index at the top of the int range can't overflow. Index 0 is
    // reported as 1.
    AnalysisManager::SetUserProperty("max_start_level", std::to_string(index + 1LL));
}

// While a batch is open, the write lands with that batch, so its landing is what the task waits
// for; otherwise it waits for the archive itself.
void UserConfig::MirrorLevelOnceStored() {
    // The platform's copy of the level follows the archive only once the archive holds it, so that no kill leaves the
    // level advanced there alone; a launch copies the larger of the two over the other.
    MirrorLevel(nimbra::ArchiveBatch::IsOpen() ? nimbra::ArchiveBatch::Landing() : Archive().WaitForCompletion(),
                SharedArchive());
}

int UserConfig::LastArrivedNormalLevel() const {
    return ReadCount(kArrivedNormalLevel, 0);
}

void UserConfig::SetLastArrivedNormalLevel(int level) {
    WriteKey<int>(kArrivedNormalLevel, level);
}

int UserConfig::LastArrivedSpecialLevel() const {
    return ReadCount(kArrivedSpecialLevel, 0);
}

void UserConfig::SetLastArrivedSpecialLevel(int level) {
    WriteKey<int>(kArrivedSpecialLevel, level);
}

int UserConfig::LastPassedNormalLevel() const {
    return ReadCount(kPassedNormalLevel, 0);
}

void UserConfig::SetLastPassedNormalLevel(int level) {
    WriteKey<int>(kPassedNormalLevel, level);
}

int UserConfig::LastPassedSpecialLevel() const {
    return ReadCount(kPassedSpecialLevel, 0);
}

void UserConfig::SetLastPassedSpecialLevel(int level) {
    WriteKey<int>(kPassedSpecialLevel, level);
}

// The device is asked only while no choice is stored. A stored name that matches no
// `LocalLanguage` gives English, not the device's language.
LocalLanguage UserConfig::LocaleLanguage() const {
    const std::string chosen = ReadKey<std::string>(kLocaleLanguage, "");
    if (chosen.empty()) return LanguageSettings::SystemToSupportedLocale(platform::Locale::OfDevice().SystemLanguage());
    return ParseEnum<LocalLanguage>(chosen).value_or(LocalLanguage::English);
}

// Stored by name, so the enum's values can be reordered without changing a saved choice, but a
// renamed one would read as English.
void UserConfig::SetLocaleLanguage(LocalLanguage language) {
    WriteKey<std::string>(kLocaleLanguage, EnumName(language));
}

int UserConfig::GetGoldCount() const {
    return ReadCount(kGold, 0);
}

void UserConfig::AddGold(int count) {
    ChangeGold(count, 1);
}

void UserConfig::ReduceGold(int count) {
    ChangeGold(count, -1);
}

int UserConfig::GetRevokeCount() const {
    return ReadCount(kRevoke.key, kRevoke.initialCount);
}

void UserConfig::AddRevokeCount(int count, int countFromAd) {
    AddProps(kRevoke, count, countFromAd);
}

bool UserConfig::ReduceRevokeCount(int count) {
    return ReduceProps(kRevoke, count);
}

// Tube and bottle are the same prop here: the methods of either name work on `kBottle`.
int UserConfig::GetTubeCount() const {
    return ReadCount(kBottle.key, kBottle.initialCount);
}

int UserConfig::GetTubeFromAdCount() const {
    return ReadCount(kBottle.fromAdKey, 0);
}

void UserConfig::AddTubeCount(int count, int countFromAd) {
    AddProps(kBottle, count, countFromAd);
}

bool UserConfig::ReduceBottleCount(int count) {
    return ReduceProps(kBottle, count);
}

int UserConfig::GetChestLevel() const {
    return std::clamp(ReadKey<int>(kChestLevelCount, 0), 0, ChestLevel() - 1);
}

// Goes from 6 to 7 and from 7 back to 0, so 8 itself is not stored. It does not record the filled
// chest; that takes a call of `AddUnclaimedChest`.
void UserConfig::UpdateChestLevel() {
    const int counted = GetChestLevel();
    WriteKey<int>(kChestLevelCount, counted < ChestLevel() - 1 ? counted + 1 : 0);
}

int UserConfig::UnclaimedChests() const {
    return ReadCount(kUnclaimedChests, 0);
}

void UserConfig::AddUnclaimedChest() {
    AddToInt(kUnclaimedChests, 1);
}

void UserConfig::ClaimChest() {
    AddToInt(kUnclaimedChests, -1);
}

// A missing key means that no first launch was recorded, so this flag defaults to true where the
// other flags default to false.
bool UserConfig::IsFirstOpen() const {
    return ReadKey<bool>(kFirstOpen, true);
}

void UserConfig::SetFirstOpen() {
    WriteKey<bool>(kFirstOpen, false);
}

bool UserConfig::IsPassWelcome() const {
    return ReadKey<bool>(kPrivacy, false);
}

void UserConfig::SetPassWelcome(bool accepted) {
    WriteKey<bool>(kPrivacy, accepted);
}

bool UserConfig::IsScoreGuide() const {
    return ReadKey<bool>(kScoreGuide, false);
}

void UserConfig::SetScoreGuide() {
    WriteKey<bool>(kScoreGuide, true);
}

// `sign` is 1 or -1, so one check of `count` serves both directions, and a positive int can be
// negated without overflow. A refused count is logged and changes nothing.
void UserConfig::ChangeGold(int count, int sign) {
    if (count <= 0) {
        Log::Error("金币数额增减有误");
        return;
    }
    AddToInt(kGold, sign * count);
    SendOnPropChanged();
}

// `countFromAd` is a part of `count`, not an addition to it, and is not limited here, so callers
// must keep it at or below `count`.
void UserConfig::AddProps(const Prop& prop, int count, int countFromAd) {
    if (count <= 0) return;
    // The count and the share of it that an ad granted land together, or a kill could leave them apart.
    const nimbra::ArchiveBatch gain;
    // The initial count goes along so that a first change starts from it: 3 revokes added for a
    // new player make 8, not 3.
    AddToInt(prop.key, count, prop.initialCount);
    SendOnPropChanged();
    if (countFromAd > 0) AddToInt(prop.fromAdKey, countFromAd);
}

// The result tells whether an ad had granted any of the props, not whether the reduction took
// place. With `count` 2 and an ad share of 1, the total falls by 2, the share falls to 0 and the
// result is true.
bool UserConfig::ReduceProps(const Prop& prop, int count) {
    if (count <= 0) return false;
    const nimbra::ArchiveBatch use;  // As in `AddProps`.
    AddToInt(prop.key, -count, prop.initialCount);
    SendOnPropChanged();
    // Read before the share is reduced, because the result depends on what was there beforehand.
    const int fromAd = ReadCount(prop.fromAdKey, 0);
    if (fromAd > 0) AddToInt(prop.fromAdKey, -std::min(count, fromAd));
    return fromAd > 0;
}

void UserConfig::SendOnPropChanged() const {
    AnalysisManager::SetUserProperty("resource_hold", std::to_string(GetGoldCount()));
}

}  // namespace vialto::game
