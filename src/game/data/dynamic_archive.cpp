/*
 * Collects play and ad statistics per level in two stores: preference keys for the counters that
 * run until the next win, and a JSON list of records for the levels won. An ad or settings event
 * goes through Book, which changes the level's newest record or, without one, the running counter.
 * AddRecord copies the counters into a new record and only then clears them, so these steps must
 * keep their order. Read guards what comes out of the preference keys, and Store logs what goes
 * in. The ad timing lives in memory alone and needs MarkAdStart before SetAdSuccess.
 */
#include "game/data/dynamic_archive.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <string>

#include "base/clock.hpp"
#include "base/format.hpp"
#include "base/saturating.hpp"
#include "framework/archive/archives.hpp"
#include "framework/archive/preference_archive.hpp"
#include "game/data/dynamic_level_manager.hpp"
#include "mediation/api/ad_types.hpp"

namespace vialto::game {

/// One entry of the preference archive.
template <class T>
struct DynamicValue {
    const char* key;
    const char* logText;
    // Also the floor that Read applies and the value that ClearGameCount writes back. With a
    // default of 0 a stored -1 reads as 0, while a default of -1 lets it through.
    T whenAbsent{};
};

namespace {

constexpr size_t kMaxRecords = 25;
constexpr int kTripleClicks = 3;

// Players' files hold the three "piad" keys, so the misspelling stays.
constexpr DynamicValue<int> kRewardCount{"key_reward_count_in_level", "Set RewardCountInLevel: "};
constexpr DynamicValue<int> kAdShowTime{"key_ad_show_time_in_level", "Set KeyAdShowTime: "};
constexpr DynamicValue<float> kBannerPaid{"key_banner_piad_count_in_level", "Set BannerPaidInLevel: "};
constexpr DynamicValue<float> kInterstitialPaid{"key_interstitial_piad_count_in_level",
                                                "Set InterstitialPaidInLevel: "};
constexpr DynamicValue<int> kRewardPaidCount{"key_reward_piad_count_in_level", "Set RewardPaidCountInLevel: "};
constexpr DynamicValue<int> kTripleClickCount{"key_triple_click_count_in_level", "Set TripleClickCountInLevel: "};
constexpr DynamicValue<int> kSettingPVCount{"key_settingpv_count_in_level", "Set SettingPVCountInLevel: "};
constexpr DynamicValue<int> kAppQuitCount{"key_app_quit_in_level", "Set AppQuitCountInLevel: "};
constexpr DynamicValue<int> kAppContinueCount{"key_app_continue_in_level", "Set AppContinueCountInLevel: "};
constexpr DynamicValue<float> kInterstitialEcpm{"key_interstitial_ecpm", "Set KeyInterstitialEcpm: "};
constexpr DynamicValue<int> kInterstitialEcpmCount{"key_interstitial_ecpm_count", "Set InterstitialEcpmCount: "};
// The default is -1 because 0 would count as a computed score: SetGroupCTargetValue scores the
// player only while this reads -1.
constexpr DynamicValue<int> kCGroupTargetValue{"key_c_group_target_value", "Set CGroupTargetValue:", -1};
constexpr DynamicValue<int64_t> kFirstOpenTime{"key_first_open_ticks", "Set FirstOpenTime: "};
constexpr DynamicValue<int64_t> kLevel20StartTime{"key_level_20_start_ticks", "Set Level20StartTime: "};
constexpr DynamicValue<int> kUserGroupValue{"key_b_group_user_value", "Set UserGroupValue:"};
constexpr DynamicValue<bool> kKillAdGroupValue{"key_kill_ad_group_user_value", "Set KeyKillAdGroupValue:"};

/// `count` + `amount`, kept from 0 to the largest value of the type.
template <class T>
T CountUp(T count, T amount) {
    // The floor is needed because amounts can be negative: 1 plus -1 gives 0, and 0 plus -1 stays
    // 0.
    return std::max(SaturatingAdd(count, amount), T{});
}

// Writes without logging, which is left to Store. An int and a bool share the last branch, so true
// is kept as 1, the number that Read compares with.
template <class T>
void Write(nimbra::IPreferenceArchive& archive, const DynamicValue<T>& value, T stored) {
    if constexpr (std::same_as<T, float>) {
        nimbra::WriteReplacing(archive, value.key, stored);
        // Reading the value back shows whether the write took effect. NaN equals nothing, itself
        // included, so it would go on to the delete and second write.
        if (archive.GetFloat(value.key) == stored) return;
        // The archive drops a tiny change of a value that it holds, and one banner often pays no more than that.
        archive.DeleteKey(value.key);
        archive.SetFloat(value.key, stored);
    } else if constexpr (std::same_as<T, int64_t>) {
        nimbra::WriteReplacing(archive, value.key, stored);
    } else {
        nimbra::WriteReplacing(archive, value.key, static_cast<int>(stored));
    }
}

std::string Describe(const NormalLevelRecord& record) {
    // The placeholders are filled by position, so a new field needs the same place in the text and
    // in the argument list.
    return fmt::format(
        "LevelIndex[{}]: restartCount: {}, rewardCount: {}, totalTime: {}, gameWinTime: {}, itemCount: {}, "
        "undoCount: {}, interstitialEcpm: {}, bannerPaid: {}, rewardPaidCount: {}, interstitialPaid: {}, "
        "tripleClick: {}, settingPVCount: {}, appQuitCount: {}, appContinueCount: {}, adShowTime: {}",
        record.levelIndex, record.restartCount, record.rewardCount, record.totalTime, record.gameWinTime,
        record.itemCount, record.undoCount, record.interstitialEcpm, record.bannerPaid, record.rewardPaidCount,
        record.interstitialPaid, record.tripleClick, record.settingPVCount, record.appQuitCount,
        record.appContinueCount, record.adShowTime);
}

}  // namespace

/// No stored value reads below its default, whatever the file holds; a number that is none (NaN) reads as the default.
template <class T>
T DynamicArchive::Read(const DynamicValue<T>& value) const {
    if constexpr (std::same_as<T, bool>) {
        return ReadKey<int>(value.key, value.whenAbsent) == 1;
    } else {
        const T stored = ReadKey<T>(value.key, value.whenAbsent);
        if constexpr (std::floating_point<T>) {
            // Must come before the std::max below: a comparison with NaN is false, so std::max
            // would hand back its first argument, the NaN.
            if (std::isnan(stored)) return value.whenAbsent;
        }
        return std::max(stored, value.whenAbsent);
    }
}

template <class T>
void DynamicArchive::Store(const DynamicValue<T>& value, T stored) {
    Write(Archive(), value, stored);
    DynamicLevelManager::Log(value.logText + ToText(stored));
}

// Starts from the guarded value, so a damaged key is mended by the next addition: a stored -5
// reads as 0, and adding 1 stores 1.
template <class T>
void DynamicArchive::Add(const DynamicValue<T>& value, T amount) {
    Store(value, CountUp(Read(value), amount));
}

// Field, counter and amount share one T, so a float field does not compile with a plain 1.
// GetRecordLevel returns a copy, which is why the change has to go back through SaveRecordLevel at
// the same position. Revenue that arrives before the win waits in the counter until AddRecord
// picks it up.
template <class T>
void DynamicArchive::Book(int levelId, T NormalLevelRecord::* field, const DynamicValue<T>& counter, T amount) {
    if (auto found = GetRecordLevel(levelId)) {
        found->record.*field = CountUp(found->record.*field, amount);
        SaveRecordLevel(found->position, found->record);
    } else {
        Add(counter, amount);
    }
}

DynamicArchive::DynamicArchive()
    : StoredConfig("key_dynamic_level_config"),
      _recordArchive(nimbra::Archives::GetJsonArchive<NormalLevelRecordList>("key_dynamic_level_record")) {
    if (const auto* stored = _recordArchive->MemoryValue()) _history = *stored;
}

// The undos count as items too: 2 undos and 1 added tube give an itemCount of 3 and an undoCount
// of 2. ClearGameCount has to stay last, since the record is built from the counters that it
// resets.
void DynamicArchive::AddRecord(int index, int restartCount, float levelTime, int revokeCount, int addtubeCount,
                               float winTime) {
    std::vector<NormalLevelRecord>& records = _history.NormalLevelRecords;
    records.push_back({
        .levelIndex = index,
        .restartCount = restartCount,
        .totalTime = levelTime,
        .rewardCount = RewardCountInLevel(),
        .itemCount = revokeCount + addtubeCount,
        .undoCount = revokeCount,
        .rewardPaidCount = RewardPaidCountInLevel(),
        .bannerPaid = BannerPaidInLevel(),
        .interstitialPaid = InterstitialPaidInLevel(),
        .tripleClick = TripleClickCountInLevel(),
        .settingPVCount = SettingPVCountInLevel(),
        .appQuitCount = AppQuitCountInLevel(),
        .appContinueCount = AppContinueCountInLevel(),
        .adShowTime = AdShowTimeInLevel(),
        .gameWinTime = winTime,
    });
    // Drops from the front, where the oldest wins are: with 26 records one goes, and the new one
    // remains at the back for the log line.
    if (records.size() > kMaxRecords) records.erase(records.begin(), records.end() - kMaxRecords);
    SaveHistory(records.back());
    ClearGameCount();
}

std::optional<DynamicArchive::FoundRecord> DynamicArchive::GetRecordLevel(int levelId) const {
    // Runs backwards because a level can have several records, and the newest is wanted. The test
    // comes before the decrement takes effect, so an empty list ends at once and the unsigned
    // position is not used after wrapping.
    for (size_t position = Records().size(); position-- > 0;) {
        if (Records()[position].levelIndex == levelId) return FoundRecord{position, Records()[position]};
    }
    return std::nullopt;
}

void DynamicArchive::SaveRecordLevel(size_t position, const NormalLevelRecord& levelRecord) {
    // Throws std::out_of_range for a position past the end. AddRecord may shift the records, so a
    // position must not be kept across a call to it.
    _history.NormalLevelRecords.at(position) = levelRecord;
    SaveHistory(levelRecord);
}

// Hands over the whole list each time; `changed` serves only the log.
void DynamicArchive::SaveHistory(const NormalLevelRecord& changed) {
    _recordArchive->SetValue(_history);
    _recordArchive->Save();
    DynamicLevelManager::Log(Describe(changed));
}

int DynamicArchive::GetRestartCountInFiveLevel() const {
    return Sum(Newest(Records(), 5), &NormalLevelRecord::restartCount);
}

void DynamicArchive::SetShowRewardSuccess(int levelId, int count) {
    Book(levelId, &NormalLevelRecord::rewardCount, kRewardCount, count);
}

void DynamicArchive::SetAdSuccess(int levelId, int clickCount) {
    // Adds 1 however many clicks there were: 3 and 7 both make one triple click.
    if (clickCount >= kTripleClicks) Book(levelId, &NormalLevelRecord::tripleClick, kTripleClickCount, 1);
    // Without a start mark the time is 0, and nothing is booked or saved. The mark stays in place
    // afterwards, so each ad needs its own MarkAdStart.
    if (const int seconds = GetAdShowTime(); seconds > 0)
        Book(levelId, &NormalLevelRecord::adShowTime, kAdShowTime, seconds);
}

// Rewarded ads are counted, whatever they paid, while the other two formats add up money. The test
// for more than 0 also keeps NaN out of the sums.
void DynamicArchive::SetPaidSuccess(admux::AdFormat adFormat, int levelId, float paid) {
    if (adFormat == admux::AdFormat::Reward) {
        Book(levelId, &NormalLevelRecord::rewardPaidCount, kRewardPaidCount, 1);
    } else if (adFormat == admux::AdFormat::Banner && paid > 0) {
        Book(levelId, &NormalLevelRecord::bannerPaid, kBannerPaid, paid);
    } else if (adFormat == admux::AdFormat::Interstitial && paid > 0) {
        Book(levelId, &NormalLevelRecord::interstitialPaid, kInterstitialPaid, paid);
    }
}

void DynamicArchive::SetSettingPVCount() {
    Book(DynamicLevelManager::LevelId(), &NormalLevelRecord::settingPVCount, kSettingPVCount, 1);
}

void DynamicArchive::AddAppQuitCountInLevel() {
    Add(kAppQuitCount, 1);
}

void DynamicArchive::AddAppContinueCountInLevel() {
    Add(kAppContinueCount, 1);
}

// Uses Write rather than Store, so a reset adds no log lines. The ecpm sum, the groups, the score
// and the times are left out because they outlast a level. A new running counter has to be listed
// here and copied in AddRecord.
void DynamicArchive::ClearGameCount() {
    const auto clear = [this](const auto&... counters) { (Write(Archive(), counters, counters.whenAbsent), ...); };
    clear(kRewardCount, kAdShowTime, kBannerPaid, kInterstitialPaid, kRewardPaidCount, kTripleClickCount,
          kSettingPVCount, kAppQuitCount, kAppContinueCount);
}

void DynamicArchive::MarkAdStart() {
    _adStartSeconds = Clock::UnixSeconds();
}

int DynamicArchive::GetAdShowTime() const {
    // Without this check the difference below would be the whole Unix time.
    if (_adStartSeconds <= 0) return 0;
    // The wall clock can be set back during an ad: a start at 1000 and an end at 990 give 0, not
    // -10.
    return static_cast<int>(std::max<int64_t>(Clock::UnixSeconds() - _adStartSeconds, 0));
}

void DynamicArchive::SetInterstitialEcpm(admux::AdFormat adFormat, float ecpm) {
    if (adFormat == admux::AdFormat::Interstitial && ecpm > 0) {
        // Sum and number must grow together, as GetInterstitialEcpm divides one by the other:
        // prices of 10 and 5 give 15 / 2 = 7.5.
        Add(kInterstitialEcpm, ecpm);
        Add(kInterstitialEcpmCount, 1);
    }
}

float DynamicArchive::GetInterstitialEcpm() const {
    const int count = InterstitialEcpmCount();
    return count > 0 ? InterstitialEcpmInLevel() / static_cast<float>(count) : 0;
}

UserGroupValue DynamicArchive::UserGroupValue() const {
    // A number that names no group counts as none, so that the player is grouped afresh.
    const int stored = Read(kUserGroupValue);
    // Only the upper end needs a test, since Read has already raised negative numbers to 0. A
    // group numbered above KillAd would read as Unknown unless this bound moves with it.
    const bool known = stored <= static_cast<int>(game::UserGroupValue::KillAd);
    return known ? static_cast<game::UserGroupValue>(stored) : game::UserGroupValue::Unknown;
}

void DynamicArchive::SetUserGroupValue(game::UserGroupValue group) {
    Store(kUserGroupValue, static_cast<int>(group));
}

bool DynamicArchive::KillAdGroupValue() const {
    return Read(kKillAdGroupValue);
}

void DynamicArchive::SetKillAdGroupValue(bool entered) {
    Store(kKillAdGroupValue, entered);
}

void DynamicArchive::SetCGroupTargetValue(int score) {
    Store(kCGroupTargetValue, score);
}

// Overwrites an earlier time, unlike MarkLevel20StartTime, so the caller decides which start
// counts as the first.
void DynamicArchive::MarkFirstOpenTime() {
    Store(kFirstOpenTime, Clock::UnixSeconds());
}

void DynamicArchive::MarkLevel20StartTime() {
    // A missing key reads as 0, which stands for not yet started.
    if (Level20StartTime() == 0) Store(kLevel20StartTime, Clock::UnixSeconds());
}

int DynamicArchive::RewardCountInLevel() const {
    return Read(kRewardCount);
}

int DynamicArchive::AdShowTimeInLevel() const {
    return Read(kAdShowTime);
}

float DynamicArchive::BannerPaidInLevel() const {
    return Read(kBannerPaid);
}

float DynamicArchive::InterstitialPaidInLevel() const {
    return Read(kInterstitialPaid);
}

int DynamicArchive::RewardPaidCountInLevel() const {
    return Read(kRewardPaidCount);
}

int DynamicArchive::TripleClickCountInLevel() const {
    return Read(kTripleClickCount);
}

int DynamicArchive::SettingPVCountInLevel() const {
    return Read(kSettingPVCount);
}

int DynamicArchive::AppQuitCountInLevel() const {
    return Read(kAppQuitCount);
}

int DynamicArchive::AppContinueCountInLevel() const {
    return Read(kAppContinueCount);
}

// Despite its name this sum covers the install, as ClearGameCount does not touch it.
float DynamicArchive::InterstitialEcpmInLevel() const {
    return Read(kInterstitialEcpm);
}

int DynamicArchive::InterstitialEcpmCount() const {
    return Read(kInterstitialEcpmCount);
}

int DynamicArchive::CGroupTargetValue() const {
    return Read(kCGroupTargetValue);
}

int64_t DynamicArchive::FirstOpenTime() const {
    return Read(kFirstOpenTime);
}

int64_t DynamicArchive::Level20StartTime() const {
    return Read(kLevel20StartTime);
}

}  // namespace vialto::game
