#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.hpp"
#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/random.hpp"
#include "base/workers.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/frames.hpp"

namespace vialto::test {
namespace {

int expectedExceptions = 0;

const std::shared_ptr<ManualTimeSource>& TimeSource() {
    using namespace std::chrono;
    static const Immortal<std::shared_ptr<ManualTimeSource>> source(
        std::make_shared<ManualTimeSource>(sys_days(2026y / January / 5) + 12h));
    return *source;
}

/// Whether every test that this process runs is about threads. The pool is chosen once for the process.
bool OnlyTestsOfThreadsRun() {
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < all.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *all.GetTestSuite(suite);
        for (int test = 0; test < tests.total_test_count(); ++test) {
            const testing::TestInfo& info = *tests.GetTestInfo(test);
            const std::string name = std::string(info.test_suite_name()) + "." + info.name();
            if (info.should_run() && name.find("Thread") == std::string::npos) return false;
        }
    }
    return true;
}

class EngineEnvironment final : public testing::Environment {
    void SetUp() override {
        Clock::Use(TimeSource());
        Random::Seed(1);
        // Tests that are about threads get the real pool.
        if (!OnlyTestsOfThreadsRun()) Workers::MakeRepeatable();
    }

    void TearDown() override {
        Workers::WaitIdle();
        EXPECT_EQ(Log::ExceptionCount(), expectedExceptions) << "exceptions reached a boundary; see the log above";
    }
};

/// A test's scene objects go with it, as they would with its process, so that none is drawn, framed or hit in the
/// next test of the same process; their memory goes with the next frame. The screen that it set, and a pause or the
/// focus that it left, go too, and so does the time that its clock moved after its last frame: a test that advances
/// the clock without stepping the frame loop would otherwise give the next test a long first frame.
class SceneSweeper final : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        const std::vector<SceneObject*> top = SceneObject::Root().Children();
        for (SceneObject* object : top) object->DestroyNow();
        Screen::Set({});
        FrameLoop::SetPaused(false);
        FrameLoop::SetFocused(false);
        Clock::BeginFrame(/*paused=*/true);
    }
};

}  // namespace

ManualTimeSource& Time() {
    return *TimeSource();
}

void ExpectBoundaryExceptions(int count) {
    expectedExceptions += count;
}

}  // namespace vialto::test

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::AddGlobalTestEnvironment(new vialto::test::EngineEnvironment);
    testing::UnitTest::GetInstance()->listeners().Append(new vialto::test::SceneSweeper);
    return RUN_ALL_TESTS();
}
