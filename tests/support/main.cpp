#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/immortal.hpp"
#include "base/log.hpp"
#include "base/random.hpp"
#include "base/workers.hpp"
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

class EngineEnvironment final : public testing::Environment {
    void SetUp() override {
        Clock::Use(TimeSource());
        Random::Seed(1);
        // Tests that are about threads get the real pool.
        if (GTEST_FLAG_GET(filter).find("Thread") == std::string::npos) Workers::MakeRepeatable();
    }

    void TearDown() override {
        Workers::WaitIdle();
        EXPECT_EQ(Log::ExceptionCount(), expectedExceptions) << "exceptions reached a boundary; see the log above";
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
    return RUN_ALL_TESTS();
}
