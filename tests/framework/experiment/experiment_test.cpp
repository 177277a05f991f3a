/*
 * Covers how a player gets into an experiment group, from a draw, a stored record, a forced
 * choice, fetched values or a distribution, and what is then stored and reported. ExperimentTest
 * sets up one local experiment, "ads", and Start boots the modules and waits for the result. Tests
 * change settings, hooks, stored files and served values before Start. Afterwards they compare
 * event lines, the "game_model" property and the files. Random numbers are fixed by Draw, so each
 * expected group can be worked out by hand.
 */
#include <gmock/gmock.h>

#include "base/random.hpp"
#include "base/workers.hpp"
#include "framework/experiment/experiment_client.hpp"
#include "framework/experiment/experiment_module.hpp"
#include "framework/experiment/experiment_user_helper.hpp"
#include "framework/experiment/local_experiment_helper.hpp"
#include "framework/remoteconfig/remote_config_module.hpp"
#include "platform/preferences.hpp"
#include "platform/services.hpp"
#include "support/framework_test.hpp"
#include "support/recorded_analysis.hpp"

namespace vialto::nimbra {
namespace {

using enum ExperimentGroup;
using Strategy = GroupConflictStrategy;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kStoredDistribution[] = R"({"configs":[{"experimentName":"ads","enable":true,"distributeGroup":1}]})";

// The value is captured by copy because the source outlives this call. It stays in use until the
// next Draw.
void Draw(double value) {
    Random::Use([value] { return value; });
}

// The result is compared with the file's text, so the order of the fields matters as well as their
// values.
std::string Record(const std::string& name, int id, int group, const std::vector<int>& weights, int forced = 0) {
    return DumpJson(
        {{"id", id}, {"experimentName", name}, {"forceGroup", forced}, {"group", group}, {"weights", weights}});
}

/// A new player whom every draw puts into the last group.
class ExperimentTest : public test::FrameworkTest {
protected:
    // One object serves as provider and configuration. Provide returns a copy, so a hook has to be
    // set before the module asks for it.
    struct Hooks final : IInitConfigurationProvider, InitialConfiguration {
        InitialConfiguration Provide() const override { return static_cast<const InitialConfiguration&>(*this); }
    };

    ExperimentTest() {
        // With weights {1, 1} this gives 0.999 * 2 = 1.998, which is in the second group, B.
        Draw(0.999);
        _settings.InitProvider = _hooks;
        _settings.LocalExperiments = {{{{12, "ads"}, {1, 1}, ExperimentObject::All, Strategy::RegroupAll}}};
        _analysis.profile = UserProfile::GetDefault();
    }

    InitResult Start() {
        Boot<RemoteConfigModule, ExperimentModule>();
        // A failed start ends the task too, so this returns in either case.
        return test::Finish(GameContext::Resolve<IGroupExperiment>()->InitTask());
    }

    void Serve(const Json& values) { ChangeDevice(DumpJson({{"remote_config", values}})); }

    static Path FileOf(const std::string& archive) { return ArchiveLocation::Of(ArchiveKind::Json, archive).file; }
    static void Store(const std::string& archive, std::string_view text) {
        Files::WriteAtomically(FileOf(archive), text);
    }

    /// As compact JSON, or "none".
    static std::string Stored(const std::string& archive) {
        // Files are written by workers. Without waiting for them, this could read the text from
        // before the last change.
        Workers::Settle();
        const auto text = Files::ReadIfExists(FileOf(archive));
        return text ? DumpJson(ParseJson(*text)) : "none";
    }

    std::shared_ptr<Hooks> _hooks = std::make_shared<Hooks>();
    ExperimentSettings& _settings = ExperimentSettings::LoadSettings();
    test::RecordedAnalysis& _analysis = GameContext::Register<test::RecordedAnalysis>();
};

TEST(LocalExperimentTest, DrawsInProportionToTheWeights) {
    // The draw is multiplied by the sum of the weights and a boundary belongs to the next group:
    // 0.5 * 2 = 1 is B. With {100, 1}, 0.99 gives 99.99 and A, 0.991 gives 100.091 and B. A weight
    // of 0 is passed over even for a draw of 0. The last sum, 4,000,000,000, doesn't fit into a
    // 32-bit int.
    const std::tuple<double, std::vector<int>, ExperimentGroup> cases[] = {
        {0.499, {1, 1}, A},   {0.5, {1, 1}, B},  {0.99, {100, 1}, A},
        {0.991, {100, 1}, B}, {0, {0, 5, 0}, B}, {0.9, {2'000'000'000, 2'000'000'000}, B}};
    for (const auto& [drawn, weights, group] : cases) {
        Draw(drawn);
        EXPECT_EQ(LocalExperimentHelper::Regroup(weights), group) << drawn;
    }
    EXPECT_THROW(LocalExperimentHelper::Regroup({}), std::invalid_argument);
    EXPECT_THROW(LocalExperimentHelper::Regroup({0, 0}), std::out_of_range);
}

TEST(LocalExperimentTest, WeightsConflictUnlessOneListIsACutMultipleOfTheOther) {
    // Dividing the larger list by a whole number, remainder cut, must give the smaller: {5, 2} by
    // 2 is {2, 1}. No whole number turns {3, 3} into {2, 2}, so these conflict although both split
    // evenly. Matching zeros agree, while a zero against a 1, or lists of different length,
    // conflict.
    const std::tuple<std::vector<int>, std::vector<int>, bool> cases[] = {
        {{1, 1}, {50, 50}, false}, {{5, 2}, {2, 1}, false}, {{0, 3}, {0, 3}, false},  {{1, 1}, {1, 2}, true},
        {{2, 2}, {3, 3}, true},    {{0, 1}, {1, 1}, true},  {{1, 1, 1}, {1, 1}, true}};
    for (const auto& [stored, configured, conflict] : cases) {
        LocalExperiment record;
        record.weights = stored;
        EXPECT_EQ(record.IsConflict(configured), conflict) << testing::PrintToString(stored);
    }
}

TEST_F(ExperimentTest, ANewPlayerIsDrawnStoredAndReported) {
    _hooks->FilterEvent = [](const std::string& name) { return name != "filtered"; };
    // "level" is migrated into group 1, which is A. For "ads" the 3 lies outside its two groups,
    // so it is drawn as usual and comes out as B.
    _hooks->MigrateEvent = [](const std::string& name) { return name == "level" ? 1 : 3; };
    _hooks->DynamicExperimentEvent = [](const ExperimentHandle&) {
        EXPECT_EQ(ExperimentClient::WhichGroup("ads"), Invalidate) << "the start hasn't finished";
    };
    auto& experiments = *_settings.LocalExperiments;
    experiments.push_back({{6, "level"}, {1, 1}, ExperimentObject::OnlyNewInstallUser});
    experiments.push_back({{7, "veterans"}, {1, 1}, ExperimentObject::OnlyOldUser});
    experiments.push_back({{8, "filtered"}, {1, 1}});
    // The start succeeds without this entry, which shows up in neither the events nor
    // "game_model".
    experiments.push_back({{1000, "invalid"}, {1, 1}});

    ASSERT_EQ(Start(), InitResult::Success);
    EXPECT_THAT(_analysis.Lines(), ElementsAre("exp_new_group exp=12B", "exp_migrate exp=6A",
                                               "join_exp current_group=12b source=OriginGroup referrer=Initialize",
                                               "join_exp current_group=6a source=OriginGroup referrer=Initialize"));
    // Each joined experiment adds its id and group letter in lower case, here 12 with B and 6 with
    // A.
    EXPECT_EQ(_analysis.properties["game_model"], "12b_6a");
    EXPECT_EQ(ExperimentClient::WhichGroup("ads"), B);
    EXPECT_EQ(Stored("pkg_exp_ads"), R"({"id":12,"experimentName":"ads","forceGroup":0,"group":2,"weights":[1,1]})");
    EXPECT_EQ(Stored("pkg_exp_veterans"), "none");
    EXPECT_EQ(Stored("exp_install_meta"), R"({"installVersion":"1.2.0"})");
}

TEST_F(ExperimentTest, AnEarlierReleasesVersionMakesAnOldPlayer) {
    auto& preferences = platform::Get<platform::IPreferences>();
    // The version is moved: it ends up in exp_install_meta and the old preference is deleted. It
    // also makes this an old player, so "ads", which is for new users, isn't joined.
    preferences.SetString("lib_first_install_ver", "0.9");
    _settings.LocalExperiments->at(0).targetObject = ExperimentObject::OnlyNewUser;

    ASSERT_EQ(Start(), InitResult::Success);
    EXPECT_THAT(_analysis.Lines(), IsEmpty());
    EXPECT_EQ(_analysis.properties["game_model"], "null");
    EXPECT_EQ(Stored("exp_install_meta"), R"({"installVersion":"0.9"})");
    EXPECT_FALSE(preferences.HasKey("lib_first_install_ver"));
}

TEST_F(ExperimentTest, SoDoesAnOlderAnalyticsProfile) {
    // No preference is set here, so the profile's version is enough by itself.
    _analysis.profile.firstInstallVersion = "0.9";
    Start();
    EXPECT_FALSE(ExperimentUserHelper::NewUser() || ExperimentUserHelper::NewInstallUser());
}

TEST_F(ExperimentTest, AStoredRecordIsReconciledWithItsConfiguration) {
    // Each record meets the configured weights {1, 1}. A scaled list keeps its group, a conflict
    // is settled by the strategy, and a group beyond the two weights is drawn again. A damaged
    // record counts as a new player. A fresh draw gives group 2, because the fixture's 0.999 still
    // applies.
    const struct {
        std::string name;
        std::string stored;
        Strategy strategy;
        std::string event;
        int group;
    } cases[] = {
        {"same", Record("same", 9, 1, {1, 1}), Strategy::NotSupported, "", 1},
        {"scaled", Record("scaled", 9, 1, {50, 50}), Strategy::NotSupported, "exp_config_changed exp=9", 1},
        {"regrouped", Record("regrouped", 9, 1, {1, 2}), Strategy::RegroupAll, "exp_conflict exp=9A-B", 2},
        {"kept", Record("kept", 9, 1, {1, 2}), Strategy::RegroupNewUser, "", 1},
        {"outside", Record("outside", 9, 3, {1, 1}), Strategy::NotSupported, "exp_out_group exp=9B", 2},
        {"forced", Record("forced", 9, 1, {1, 1}, 77), Strategy::NotSupported, "", 1},
        {"corrupt", R"({"id": 9, "gro)", Strategy::NotSupported, "exp_new_group exp=9B", 2},
    };
    for (const auto& [name, stored, strategy, event, group] : cases) {
        Store("pkg_exp_" + name, stored);
        _analysis.events.clear();
        const auto open = test::Finish(LocalExperimentHelper::Open({{9, name}, {1, 1}, {}, strategy}, {}));
        EXPECT_EQ(open->Group(), static_cast<ExperimentGroup>(group)) << name;
        EXPECT_EQ(Join(_analysis.Lines(), ";"), event) << name;
        // Whatever the case, the record ends with the configured weights and no forced group, so
        // the stored 77 is cleared as well.
        EXPECT_EQ(Stored("pkg_exp_" + name), Record(name, 9, group, {1, 1}));
    }
}

TEST_F(ExperimentTest, AnUnsettledConflictFailsTheStartAndReleasesItsWaiters) {
    // {1, 2} can't be matched with the configured {1, 1}, and NotSupported offers no way to settle
    // that. Start must still return, with a failure, rather than wait for good.
    Store("pkg_exp_ads", Record("ads", 12, 1, {1, 2}));
    _settings.LocalExperiments->at(0).strategy = Strategy::NotSupported;
    EXPECT_EQ(Start(), InitResult::Failure);
    EXPECT_EQ(Logged("Grouping Conflict!"), 1);
}

TEST_F(ExperimentTest, SoDoesARepeatedId) {
    // The names differ but the id is the same. That fails the whole start, so "ads" has no group
    // either.
    _settings.LocalExperiments->push_back({{12, "twin"}, {1}});
    EXPECT_EQ(Start(), InitResult::Failure);
    EXPECT_EQ(ExperimentClient::WhichGroup("ads"), Invalidate);
}

TEST_F(ExperimentTest, AGroupCanBeForcedReleasedAndClosed) {
    Start();
    _analysis.events.clear();
    // An unknown name and a group beyond the two weights are refused with different exceptions.
    // Neither leaves an event in the list checked at the end.
    EXPECT_THROW(ExperimentClient::SwitchExperimentIntoGroupForce("other", A, "Panel"), std::invalid_argument);
    EXPECT_THROW(ExperimentClient::SwitchExperimentIntoGroupForce("ads", C, "Panel"), std::out_of_range);

    ExperimentClient::SwitchExperimentIntoGroupForce("ads", A, "Panel");
    // Forcing the same group again reports nothing.
    ExperimentClient::SwitchExperimentIntoGroupForce("ads", A, "Panel");
    EXPECT_EQ(_analysis.properties["game_model"], "12a");
    // The forced group is stored beside the drawn one, which stays 2. That is how clearing it
    // below leads back to B.
    EXPECT_EQ(Stored("pkg_exp_ads"), Record("ads", 12, 2, {1, 1}, 1));

    LocalExperimentHelper::ClearForceGroup(*ExperimentClient::GetLocalExperiment("ads"));
    EXPECT_EQ(ExperimentClient::WhichGroup("ads"), B);
    ExperimentClient::CloseExperiment("ads");
    // Closing twice is allowed and reports once. The stored record is gone after the first call.
    ExperimentClient::CloseExperiment("ads");
    EXPECT_EQ(ExperimentClient::WhichGroup("ads"), Invalidate);
    EXPECT_EQ(Stored("pkg_exp_ads"), "none");
    EXPECT_THAT(_analysis.Lines(), ElementsAre("join_exp current_group=12a source=ForceGroup referrer=Panel",
                                               "clearForceGroup exp=12", "closeExp exp=ads"));
}

TEST_F(ExperimentTest, RemoteExperimentsFollowTheFetchedValues) {
    Serve({{"k", "2"}, {"other", "3"}});
    // The stored forced group 5 and group 1 must both be reset to 0, as this experiment matches no
    // group any more.
    Store("rem_exp_unmatched", R"({"id": 41, "experimentName": "unmatched", "forceGroup": 5, "group": 1})");
    _settings.LocalExperiments.reset();
    // The served k = 2 selects B for "matched". It isn't enough for "unmatched", whose A names
    // another key, so that one gets group 0, shown as "n". "uneven" lists different numbers of
    // values for its groups and is left out.
    _settings.RemoteExperiments = {
        {{40, "matched"}, {{A, {{"k", "1"}}}, {B, {{"k", "2"}}}}},
        {{41, "unmatched"}, {{A, {{"other", "1"}}}, {B, {{"k", "2"}}}}},
        {{42, "uneven"}, {{A, {{"k", "2"}}}, {B, {}}}},
    };
    ASSERT_EQ(Start(), InitResult::Success);
    EXPECT_EQ(_analysis.properties["game_model"], "40b_41n");
    EXPECT_EQ(Stored("rem_exp_matched"), R"({"id":40,"experimentName":"matched","forceGroup":0,"group":2})");
    EXPECT_EQ(Stored("rem_exp_unmatched"), R"({"id":41,"experimentName":"unmatched","forceGroup":0,"group":0})");
}

TEST_F(ExperimentTest, ADistributionOverridesTheDrawForThisRunOnly) {
    // The first entry for "ads" decides and gives A. The null, the disabled entry and the two
    // later ones have no effect on the result.
    Serve({{"experiments_distribution", R"({"configs": [null,
        {"experimentName": "ads", "enable": true, "distributeGroup": 1, "distributeObject": 1},
        {"experimentName": "ads", "enable": false, "distributeGroup": 2},
        {"experimentName": "ads", "enable": true, "distributeGroup": 2, "distributeObject": 2},
        {"experimentName": "ads", "enable": true, "distributeGroup": 3}]})"}});
    Start();
    EXPECT_EQ(_analysis.Lines().back(), "join_exp current_group=12a source=DistributeGroup referrer=Initialize");
    // The record still holds the drawn group 2 with nothing forced, so without a distribution the
    // player would be back in B.
    EXPECT_EQ(Stored("pkg_exp_ads"), Record("ads", 12, 2, {1, 1}));
}

TEST_F(ExperimentTest, AFetchThatComesTooLateCountsFromTheNextStart) {
    // The fetch takes 5 seconds but the start waits for 1, so it has to go by the stored
    // distribution.
    ChangeDevice(R"({"faults": {"remote_config.fetch": {"delay": 5}}})");
    Serve({{"experiments_distribution", ""}});
    Store("lib_exp_distributions", kStoredDistribution);
    _hooks->RemoteTimeoutInMs = 1000;
    Start();
    EXPECT_LT(Clock::RealTime(), 2s);

    test::RunFor(5s);
    // The draw would give B, so A comes from the stored distribution. The late fetch removes that
    // file but leaves the running group alone.
    EXPECT_EQ(ExperimentClient::WhichGroup("ads"), A);
    EXPECT_EQ(Stored("lib_exp_distributions"), "none");
}

TEST_F(ExperimentTest, AMalformedDistributionLeavesTheStoredOne) {
    // "configs" must be a list. The number is logged as a failed parse, the start still succeeds
    // and the stored file keeps deciding.
    Serve({{"experiments_distribution", R"({"configs": 5})"}});
    Store("lib_exp_distributions", kStoredDistribution);
    EXPECT_EQ(Start(), InitResult::Success);
    EXPECT_EQ(ExperimentClient::WhichGroup("ads"), A);
    EXPECT_EQ(Logged("parse failed."), 1);
}

TEST_F(ExperimentTest, ASourceThatIsOffDoesNotHoldUpTheStart) {
    // With the source off there is no fetch to wait for, and the start must succeed without one.
    RemoteConfigSetting::LoadSettings().FirebaseEnable = false;
    EXPECT_EQ(Start(), InitResult::Success);
    EXPECT_EQ(Logged("[RemoteSource]Firebase 没有启用"), 1);
}

}  // namespace
}  // namespace vialto::nimbra
