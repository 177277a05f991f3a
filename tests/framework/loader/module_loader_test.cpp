/*
 * Drives a module loader through fake modules whose ending the tests decide, then compares the bar
 * fractions and the story of starts, errors and completion that it reports. The fixture subscribes
 * its recorders before it sets the loader going, so the earliest reports are caught too. After
 * that, running frames lets the loading advance.
 */
#include "framework/loader/module_loader.hpp"

#include <gmock/gmock.h>

#include "engine/scene/wait.hpp"
#include "support/frames.hpp"

namespace vialto::nimbra {
namespace {

using test::RunFrames;
using testing::ElementsAre;

/// Ends when the test says so.
struct Step final : TaskModule {
    using TaskModule::SetProgress;
    Step(std::string stepName, int weight) : name(std::move(stepName)), total(weight) {}

    std::string Name() const override { return name; }
    int Total() const override { return total; }
    // The task stays open until `work` gets its result, which a test may give before the module's
    // turn has come.
    Task<> LoadLogic() override { return work.GetTask(); }

    std::string name;
    int total;
    TaskSource<> work;
};

/// Fails inside a routine that its own routine awaits.
struct Broken final : FrameStepModule {
    std::string Name() const override { return "broken"; }
    int Total() const override { return 30; }
    Task<> LoadWithFrameStepRoutine() override { co_await Nested(); }

    static Task<> Nested() {
        // Waiting first makes the error come out of a suspended nested routine, not straight out
        // of the first call.
        co_await WaitFrames(2);
        throw std::runtime_error("boom");
    }
};

class ModuleLoaderTest : public testing::Test {
protected:
    void Start(const ModuleLoader::LoaderConfig& config, int smoothRatio = 0) {
        _loader = config.Build();
        _loader->ProgressCallback.Subscribe(*_loader, [this](float fraction) { _shown.push_back(fraction); });
        _loader->CompletedCallback.Subscribe(*_loader, [this] { _story.emplace_back("completed"); });
        _loader->OnModuleStartCallback = [this](Module& module) { _story.push_back("start " + module.Name()); };
        // Only failures are noted, so a module that ends well leaves nothing after its start
        // entry.
        _loader->OnModuleEndCallback = [this](Module& module, ErrorCode code) {
            if (code != ErrorCode::Ok) _story.push_back("error " + module.Name());
        };
        _loader->Start(smoothRatio);
    }

    std::shared_ptr<Step> _first = std::make_shared<Step>("first", 20);
    std::shared_ptr<Step> _second = std::make_shared<Step>("second", 30);
    std::shared_ptr<Step> _last = std::make_shared<Step>("last", 20);
    std::unique_ptr<ModuleLoader> _loader;
    std::vector<float> _shown;
    std::vector<std::string> _story;
};

TEST_F(ModuleLoaderTest, RunsModulesInTurnAndNeverMovesTheBarBack) {
    Start(ModuleLoader::WithConfig().After(_first).After(_second).After(_last));
    // Starting again has no effect: "start first" stands in the story only once.
    _loader->Start(0);
    _last->work.SetResult();
    _first->work.SetResult();
    RunFrames();
    // Progress counts in units of the module's Total: (20 + 15) / 70 = 0.5.
    _second->SetProgress(15);
    RunFrames();
    // (20 + 5) / 70 would be about 0.36, so the bar repeats 0.5 instead.
    _second->SetProgress(5);
    RunFrames();
    EXPECT_THAT(_story, ElementsAre("start first", "start second"));

    _second->work.SetResult();
    RunFrames(3);
    // No 50 / 70 shows before the 1, because the last module's work was done before its turn.
    EXPECT_THAT(_shown, ElementsAre(0, 20.0f / 70, 0.5f, 0.5f, 1));
    EXPECT_THAT(_story, ElementsAre("start first", "start second", "start last", "completed"));
    EXPECT_FALSE(_loader->IsErrorOccured());
}

TEST_F(ModuleLoaderTest, SmoothingLimitsTheClimbAndDelaysCompletion) {
    _first->work.SetResult();
    Start(ModuleLoader::WithConfig().After(_first), 2);
    RunFrames(18);
    EXPECT_FLOAT_EQ(_shown.front(), 0.05f);
    // The work was done before the start, so only the smoothed bar holds completion back until it
    // shows 1.
    EXPECT_THAT(_story, ElementsAre("start first"));
    RunFrames();
    EXPECT_EQ(_shown.back(), 1);
    EXPECT_EQ(_story.back(), "completed");
}

TEST_F(ModuleLoaderTest, AFailedModuleCountsInFullAndIsReportedOnce) {
    Start(ModuleLoader::WithConfig().After(std::make_shared<Broken>()).After(_last));
    RunFrames(5);
    EXPECT_THAT(_story, ElementsAre("start broken", "error broken", "start last"));
    // The failed module weighs 30 and the waiting one 20: 30 / 50 = 0.6.
    EXPECT_EQ(_shown.back(), 0.6f);
    EXPECT_TRUE(_loader->IsErrorOccured());
}

TEST_F(ModuleLoaderTest, AFailedModuleCanEndTheLoading) {
    auto config = ModuleLoader::WithConfig().After(std::make_shared<Broken>()).After(_last);
    config.InterruptedWhenOccurError = true;
    Start(config);
    RunFrames(5);
    EXPECT_THAT(_story, ElementsAre("start broken", "error broken", "completed"));
    // An interrupted loading still completes, but the failed module's weight is not added to the
    // bar.
    EXPECT_EQ(_shown.back(), 0);
}

TEST_F(ModuleLoaderTest, MayBeDestroyedByItsOwnListener) {
    Start(ModuleLoader::WithConfig().After(_first));
    // The handle lives until the test ends, so it is released after the event it came from is
    // gone.
    const Subscription destroying = _loader->ProgressCallback.Subscribe([this](float) { _loader.reset(); });
    _first->work.SetResult();
    RunFrames(2);
    EXPECT_EQ(LiveCoroutineCount(), 0);
}

}  // namespace
}  // namespace vialto::nimbra
