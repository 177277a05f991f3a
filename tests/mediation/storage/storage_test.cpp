/*
 * Exercises what the ad library stores: preferences in two key-value stores and ad fills in an
 * SQLite database. The preference checks are synchronous, while the database is reached through
 * tasks that Finish runs to their end or RunFor advances by a set time. Saved fills feed a floor
 * value, computed from the highest recent fill of a format and a rate. The database handler is a
 * single shared instance, and its queries wait until InitAsync has run.
 */
#include <gmock/gmock.h>

#include <limits>

#include "base/random.hpp"
#include "mediation/storage/ad_prefs.hpp"
#include "mediation/storage/data_layer.hpp"
#include "mediation/storage/database_handler.hpp"
#include "mediation/storage/prefs.hpp"
#include "support/frames.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

class AdStorageTest : public MediationTest {
protected:
    static DatabaseHandler& Store() { return DatabaseHandler::GetInstance(); }
    static AdFillRecord Fill(AdFormat format, double value, Platform network = Platform::Admob) {
        return {.adFormat = format, .platform = network, .value = value};
    }
    // Runs the query to its end and returns a plain number. Three outcomes are told apart below: a
    // share of the highest value, 0 when no fill is found, and -1 when the store could not be
    // opened.
    static double Floor(AdFormat format) {
        return Finish(DataLayer::GetInstance().FindHighestValueAdFillRecordFromRecent20Async(format));
    }
    Path DatabaseFile() const { return DataFolder() / "lib_ad_mediation_v2.db"; }
};

TEST_F(AdStorageTest, PreferencesSurviveALaunchInThePluginsStore) {
    EXPECT_TRUE(AdPrefs::IsFirstOpen());
    EXPECT_EQ(AdPrefs::GetFirstOpenTime(), -1);
    EXPECT_EQ(AdPrefs::GetCsLevel("set"), -1);
    AdPrefs::SetNotFirstOpen();
    // This value does not fit in 32 bits, so a store that narrowed it to an int would fail the
    // check after the restart.
    AdPrefs::SetFirstOpenTime(5'000'000'000);
    AdPrefs::UpdateCsLevel("set", 2);
    AdPrefs::UpdateCsPreferFlagWithLevel("set", "2_up");
    // Neither end of the range will do as a threshold.
    Random::Use([draws = std::vector{0.25, 0.99999999999, 0.0}]() mutable {
        // Draws are taken from the back: 0.0 first, then 0.99999999999, which becomes 1 when
        // narrowed to float, then 0.25. The last element is never removed, so further draws keep
        // returning it.
        const double draw = draws.back();
        if (draws.size() > 1) draws.pop_back();
        return draw;
    });
    EXPECT_EQ(AdPrefs::GetSampleThreshold(), 0.25f);

    // A new launch begins here, so the values read below come from storage.
    StartPhone();
    EXPECT_FALSE(AdPrefs::IsFirstOpen());
    EXPECT_EQ(AdPrefs::GetFirstOpenTime(), 5'000'000'000);
    EXPECT_EQ(PrefsManager().GetInt("cs_level_set", 0), 2);
    EXPECT_EQ(PrefsManager().GetString("prefer_flag_set", ""), "2_up");
    EXPECT_EQ(PrefsManager().GetFloat("lib_kx_sample_threshold", 0), 0.25f);
    // The key holds an int, so reading it as a string gives the default instead of a converted
    // value.
    EXPECT_EQ(PrefsManager().GetString("cs_level_set", "another type"), "another type");
    EXPECT_FALSE(DevicePrefs().HasKey("first_open"));
}

TEST_F(AdStorageTest, AStoredThresholdThatIsNoNumberIsDrawnAgain) {
    // A NaN compares false with every number, so a range check written as "below the minimum or
    // above the maximum" would let it pass.
    PrefsManager().SetFloat("lib_kx_sample_threshold", std::numeric_limits<float>::quiet_NaN());
    Random::Use([] { return 0.5; });
    EXPECT_EQ(AdPrefs::GetSampleThreshold(), 0.5f);
    // Reading the threshold also writes the new draw back, which keeps it the same for later
    // launches.
    EXPECT_EQ(PrefsManager().GetFloat("lib_kx_sample_threshold", 0), 0.5f);
}

TEST_F(AdStorageTest, ThePhonesStoreKeepsLongsAsTextAndFlagsAsNumbers) {
    IPrefs& prefs = DevicePrefs();
    prefs.SetLong("long", -5);
    prefs.SetBool("flag", true);
    prefs.SetInt("two", 2);
    prefs.SetString("word", "five");
    EXPECT_EQ(prefs.GetString("long", ""), "-5");
    EXPECT_EQ(prefs.GetInt("flag", 0), 1);
    // The stored 2 does not count as true, and since the key exists the default of true is not
    // used either.
    EXPECT_FALSE(prefs.GetBool("two", true));
    // GetLong parses the stored text, so a word surfaces as an exception and not as the default.
    EXPECT_THROW(prefs.GetLong("word", 0), std::invalid_argument);
    prefs.Remove("long");
    EXPECT_EQ(prefs.GetLong("long", 9), 9);
}

TEST_F(AdStorageTest, QueriesWaitForTheStoreAndSeeOnlyTheNewestMatchingFills) {
    // Order matters, as later records count as newer. The list ends up with 21 reward fills: 99,
    // 4, 1, 3, 2 and sixteen of 0.5. The 99 is the oldest and falls outside the newest 20, which
    // leaves 4 as the highest, and 4 * 0.9 = 3.6. The banner fill of 50 has another format and
    // must not count.
    std::vector<AdFillRecord> fills{Fill(AdFormat::Reward, 99), Fill(AdFormat::Reward, 4, Platform::Applovin)};
    for (const double value : {1, 3, 2}) fills.push_back(Fill(AdFormat::Reward, value, Platform::Applovin));
    fills.resize(21, Fill(AdFormat::Reward, 0.5));
    fills.push_back(Fill(AdFormat::Banner, 50, Platform::Applovin));
    // Inserted before the store is initialised, so the task has to stay pending instead of failing
    // or losing the records.
    const Task<int> inserted = Store().InsertAsync(fills);
    RunFor(1s);
    EXPECT_TRUE(inserted.IsRunning());

    Store().InitAsync();
    EXPECT_EQ(Finish(inserted), 22);
    EXPECT_DOUBLE_EQ(Floor(AdFormat::Reward), 4 * 0.9);
    EXPECT_EQ(Floor(AdFormat::Interstitial), 0);
    const auto worth = [](double value) { return Field(&AdFillRecord::value, value); };
    // The limit applies before the sorting: the newest three Applovin rewards are 1, 3 and 2,
    // returned in descending order. Sorting first would have let the older 4 in.
    EXPECT_THAT(Finish(Store().QueryLatestNFillRecordWithPlatformDescAsync(AdFormat::Reward, 3, Platform::Applovin)),
                ElementsAre(worth(3), worth(2), worth(1)));

    nimbra::AsyncDBConnection raw(DatabaseFile());
    EXPECT_THAT(Finish(raw.QueryScalarsAsync<std::string>("SELECT name FROM pragma_table_info('AdFillRecord')")),
                ElementsAre("id", "key", "style", "placement_id", "platform", "unit_id", "value", "timestamp"));
}

TEST_F(AdStorageTest, TheFloorFollowsARemoteRateIfThatIsAPositiveNumber) {
    // Only "0.8" is usable, giving 2 * 0.8 = 1.6. The text "abc" and the rate 0 both fall back to
    // 0.9, giving 1.8.
    StartPhone(R"({"remote_config": {"max_dynamic_bids_rate_reward": "0.8", "max_dynamic_bids_rate_banner": "abc",
        "max_dynamic_bids_rate_interstitial": "0"}})");
    StartLibrary();
    RunFor(2s);
    for (const auto& [format, floor] :
         {std::pair(AdFormat::Reward, 1.6), std::pair(AdFormat::Banner, 1.8), std::pair(AdFormat::Interstitial, 1.8)}) {
        Finish(DataLayer::GetInstance().SaveAdFillRecord(Fill(format, 2)));
        EXPECT_DOUBLE_EQ(Floor(format), floor);
    }
}

TEST_F(AdStorageTest, AStoreThatCannotBeOpenedSaysSoOnceAndAnswersEverything) {
    // A folder at the path of the database file keeps SQLite from opening it.
    std::filesystem::create_directories(DatabaseFile());
    BootFramework();
    Finish(Store().InitAsync());
    Finish(Store().InitAsync());
    EXPECT_EQ(Events("zar_err").size(), 1U);
    EXPECT_EQ(Floor(AdFormat::Reward), -1);
    EXPECT_EQ(Finish(Store().InsertAsync(Fill(AdFormat::Reward, 1))), -1);
    EXPECT_THAT(Finish(Store().QueryLatestNFillRecordWithPlatformDescAsync(AdFormat::Reward, 3, Platform::Adx)),
                IsEmpty());
}

TEST_F(AdStorageTest, AQueryThatFailsLaterIsNoHistory) {
    Finish(Store().InitAsync());
    // The table is dropped through a second connection once the store is open, so opening succeeds
    // and the later statements fail. The floor is then 0, as with no fills, and not the -1 of a
    // store that never opened.
    Finish(nimbra::AsyncDBConnection(DatabaseFile()).ExecuteAsync("DROP TABLE AdFillRecord"));
    Finish(DataLayer::GetInstance().SaveAdFillRecord(Fill(AdFormat::Reward, 2)));
    EXPECT_EQ(Floor(AdFormat::Reward), 0);
}

}  // namespace
}  // namespace vialto::admux
