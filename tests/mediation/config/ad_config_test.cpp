/*
 * Follows the ad configuration from the server's answer through parsing to the cache file and the
 * report event. A run works with the configuration it started from, while a fetched one is written
 * to disk for the next launch. Loads trigger the check whether a fetch is due, so the tests move
 * the clock, load and then read the reports. Failing requests, unusable answers, a full disk and a
 * damaged cache are each forced to see which configuration survives.
 */
#include <gmock/gmock.h>

#include <atomic>

#include "base/files.hpp"
#include "base/uri.hpp"
#include "base/workers.hpp"
#include "framework/archive/archive_io.hpp"
#include "mediation/config/mediation_config_manager.hpp"
#include "mediation/core/mediation.hpp"
#include "mediation/core/mediation_api_impl.hpp"
#include "support/frames.hpp"
#include "support/loopback_server.hpp"
#include "support/mediation_test.hpp"

namespace vialto::admux {
namespace {

using namespace test;
using testing::ElementsAre;

// Mixes good values with odd ones: an unknown field, a platform id 50099, a switch in capitals and
// a value that is no number. None of them may make the parse fail.
constexpr char kAnswer[] = R"({"status": "ok", "errno": 0, "unknown": 1, "data": {"ip_country": "BR",
 "controller": [{"app_placement_id": "fetched", "ad_style": "1", "concurrent": 1031, "conf_id": "c7", "ad": [
   {"platform_id": 50002, "placement_id": "a", "extra_data": {"ecpm": 1.5}}, {"platform_id": 50099}]}],
 "config_global": {"adx_switch": "ON", "cs_id_value": [{"id": "a", "value": "abc"}, {"id": "b", "value": "2.5"}]}}})";

class AdConfigTest : public MediationTest {
protected:
    // Sets what the next fetch will receive; nothing is fetched until a load finds one due.
    void Serve(const std::string& answer) { ChangeDevice(DumpJson({{"ads", {{"config", answer}}}})); }

    /// Every load looks whether a fetch is due.
    static void LoadAndSettle() {
        // The placement doesn't exist and both callbacks ignore their result, because the load
        // matters here just for the check it makes.
        Mediation::Instance().LoadInterstitial("", "nowhere", [](const auto&) {}, [](const auto&) {});
        RunFor(1s);
    }

    static std::string Cache() { return Files::Read(Mediation::CacheFilePath()); }
    // Asks the running library, not the cache file; an unknown placement comes back as an empty
    // controller.
    static bool InForce(const std::string& placement) {
        return !Mediation::Instance().ApiImpl().FindControllerForPlacementId(placement).IsEmpty();
    }
    std::vector<Json> Reports() const { return Events("lib_ad_config_result"); }
};

TEST_F(AdConfigTest, AnAnswerIsReadWithoutBeingValidated) {
    const ResponseData data = Response::Parse(kAnswer)->data.value();
    const MediationController& placement = data.controller.at(0);
    EXPECT_EQ(placement.Format(), AdFormat::Interstitial);
    EXPECT_EQ(placement.concurrent, ConcurrentMode::CsMaxV6);
    EXPECT_EQ(static_cast<int>(placement.ad.at(1).platform_id), 50099);
    // The first unit, which alone carries an ecpm, sorts ahead of the second.
    EXPECT_LT(placement.ad[0].CompareTo(placement.ad[1]), 0);
    // A region missing from the answer reads as -1, which keeps it apart from a real 0.
    EXPECT_EQ(data.do_not_sell_region, -1);
    // The switch is matched by case: "ON" isn't recognised and gives NONE.
    EXPECT_EQ(data.config_global.GetAdxSwitch(), AdxSwitch::NONE);
    // Text that is no number gives -1 rather than an error, while "2.5" is converted.
    EXPECT_EQ(data.config_global.cs_id_value.at(0).Value(), -1);
    EXPECT_EQ(data.config_global.cs_id_value.at(1).Value(), 2.5);
    EXPECT_FALSE(data.config_global.max_adx_mock_info);
    EXPECT_EQ(MediationController::ToAdFormat("2"), AdFormat::Banner);
    EXPECT_EQ(MediationController::ToAdFormat("0"), AdFormat::UnKnown);
}

TEST_F(AdConfigTest, AFetchIsCachedForTheNextLaunchAndRepeatedAfterHalfAnHour) {
    Serve(kAnswer);
    StartLibrary({AdPlacement("cached", AdFormat::Reward, {})});
    RunFor(1s);

    // The fetch has already succeeded here, yet the placements in force are still those from
    // launch. The country is taken over at once.
    EXPECT_TRUE(InForce("cached"));
    EXPECT_FALSE(InForce("fetched"));
    EXPECT_EQ(Mediation::Instance().CountryCode(), "BR");
    EXPECT_EQ(Finish(MediationConfigManager::GetCachedConfig())->controller.at(0).app_placement_id, "fetched");
    // kAnswer has line breaks and the cached text has none, so the file is not a plain copy of the
    // answer.
    EXPECT_EQ(Cache().find('\n'), std::string::npos);

    Time().Advance(29min);
    // At 29 minutes the load finds nothing due and the count of reports stays at 1. One more
    // minute reaches the limit.
    LoadAndSettle();
    EXPECT_EQ(Reports().size(), 1U);
    Time().Advance(1min);
    // Two loads follow each other with a fetch due, and the total of 2 reports shows that they
    // share one fetch.
    Mediation::Instance().LoadReward("", "nowhere", [](const auto&) {}, [](const auto&) {});
    LoadAndSettle();

    std::vector<Json> reports = Reports();
    ASSERT_EQ(reports.size(), 2U);
    EXPECT_GT(reports[0]["load_time"], 0);
    // The duration varies between runs, so it is checked on its own and removed before the exact
    // comparison.
    reports[0].erase("load_time");
    EXPECT_EQ(DumpJson(reports[0]), R"({"firstSend":"true","isSuccess":"true","cc":"BR","do_not_sell_region":-1})");
    EXPECT_EQ(reports[1]["firstSend"], "false");
}

TEST_F(AdConfigTest, ABadAnswerKeepsTheCacheAndLeavesTheNextFetchDue) {
    StartPhone(R"({"faults": {"http": {"mode": "fail"}}})");
    StartLibrary({AdPlacement("cached", AdFormat::Reward, {})});
    // Taken before any fetch has ended, as the reference that every bad answer below must leave
    // untouched.
    const std::string cache = Cache();
    RunFor(1s);
    ASSERT_EQ(Reports().size(), 1U);
    EXPECT_EQ(Reports()[0]["isSuccess"], "false");
    ChangeDevice(R"({"faults": {"http": null}})");

    const std::pair<const char*, const char*> answersAndReasons[] = {
        {"\r\n", "Response content is null"},
        {"<html>", "Response parse failed!"},
        {R"({"status": "fail", "errno": 7, "data": {}})", "Error happened!errno:7"},
        {R"({"status": "ok"})", "null"},
        {"null", "Response parse failed!"},
    };
    // The clock isn't advanced between passes: a failed fetch doesn't start the half hour, so the
    // next load fetches again. Neighbouring reasons differ, so a leftover report from the previous
    // pass would be noticed.
    for (const auto& [answer, reason] : answersAndReasons) {
        Serve(answer);
        LoadAndSettle();
        EXPECT_EQ(Reports().back()["reason"], reason);
        EXPECT_EQ(Cache(), cache) << answer;
    }
}

TEST_F(AdConfigTest, AWriteThatIsCutShortKeepsTheOldCacheUntilTheNewOneLands) {
    class FullDisk final : public FileSystem {
    public:
        void Write(const Path& file, std::string_view bytes) override {
            // Lets every other file through, so that the library runs normally and just the cache
            // write breaks.
            if (!full || file.string().find("_cache_m") == std::string::npos) return FileSystem::Write(file, bytes);
            // Leaves 10 bytes behind before throwing, as a disk that fills up midway would; a bare
            // exception wouldn't show whether partial data can reach the cache.
            FileSystem::Write(file, bytes.substr(0, 10));
            throw FileError("write", file, std::make_error_code(std::errc::no_space_on_device));
        }

        std::atomic<bool> full = true;
    };
    CacheConfig({.controller = {AdPlacement("cached", AdFormat::Reward, {})}});
    const std::string cache = Cache();
    const auto disk = std::make_shared<FullDisk>();
    // Installed after the old cache was written whole and before the library starts, so the first
    // write to fail is that of the fetched answer.
    Files::Use(disk);
    StartLibrary();
    RunFor(1s);
    // The answer counts all the same, and is written again until it lands.
    EXPECT_EQ(Reports().at(0)["isSuccess"], "true");
    EXPECT_EQ(Cache(), cache);

    disk->full = false;
    nimbra::ArchiveIo::RetryOwed();
    // The retry runs on the workers, so the file can't be read until they are idle. The old cache
    // had 1 placement and the new one has 3.
    Workers::WaitIdle();
    EXPECT_EQ(Response::Parse(Cache())->data->controller.size(), 3U);
}

TEST_F(AdConfigTest, ADamagedCacheIsReportedAndReplaced) {
    Files::WriteAtomically(Mediation::CacheFilePath(), std::string(150, 'x'));
    StartLibrary();
    RunFor(1s);
    // The event carries the first 100 characters of the 150 in the file, enough to recognise the
    // damage without sending it whole.
    EXPECT_EQ(Events("lib_ad_cached_config_parse_fail").at(0)["content"], std::string(100, 'x'));
    // An unreadable cache doesn't leave the library without placements.
    EXPECT_TRUE(InForce("vialto_banner"));
    EXPECT_EQ(Response::Parse(Cache())->data->controller.size(), 3U);
}

TEST_F(AdConfigTest, OverRealHttpEveryQueryValueArrivesWhole) {
    const LoopbackServer server([](const auto&) { return LoopbackServer::Reply{.body = kAnswer}; });
    // The model contains "&", "=", "#", a space and a non-ASCII letter, which would cut or split
    // the query if sent unescaped.
    StartPhone(
        DumpJson({{"locale", "hi_IN"}, {"system", {{"model", "A&B=c #1 é"}}}, {"http", {{"host", server.Origin()}}}}));
    StartLibrary();
    // The request goes through a real socket, so the test waits for the report instead of a fixed
    // time.
    ASSERT_TRUE(RunUntil([&] { return !Reports().empty(); }));
    EXPECT_EQ(Reports()[0]["cc"], "BR");

    // A request target has no host, so one is put in front to make it parse as a full address.
    const Uri request = Uri::Parse("http://host" + server.Requests().at(0).target).value();
    EXPECT_EQ(request.path, "/Api/getConfigList");
    std::vector<std::string> keys;
    for (const auto& [key, value] : ParseQuery(request.query)) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("app_id", "with_ecpm", "ad_app_pkg", "ad_app_code", "sdk_version_name",
                                  "sdk_version_code", "first_open_time", "ad_app_uid", "ad_app_brand", "ad_app_model",
                                  "ad_app_os", "ad_app_os_i", "phone_width", "phone_height", "ad_app_ver", "ad_app_cc",
                                  "ad_app_lang", "ad_app_net_status", "lib_ad_id", "test_mode"));
    EXPECT_EQ(request.QueryValue("app_id"), "41001");
    EXPECT_EQ(request.QueryValue("ad_app_model"), "A&B=c #1 é");
    EXPECT_EQ(request.QueryValue("ad_app_os_i"), "33");
    EXPECT_EQ(request.QueryValue("ad_app_lang"), "hi_IN");
}

}  // namespace
}  // namespace vialto::admux
