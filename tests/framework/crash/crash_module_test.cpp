/*
 * Raises crash keys through CrashModule and checks what reaches Crashlytics and the log. Keys
 * raised before Firebase is ready are held back; they are then sent in order, or dropped with a
 * warning if Firebase fails to start.
 */
#include "framework/crash/crash_module.hpp"

#include <gmock/gmock.h>

#include "framework/analysis/analysis_setting.hpp"
#include "support/framework_test.hpp"

namespace vialto::nimbra {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class CrashModuleTest : public test::FrameworkTest {
protected:
    void Start(std::string_view device = "{}") {
        StartPhone(device);
        // Both levels are needed, since the tests look for an Info line and a Warn line. They are
        // set before the module boots.
        AnalysisSetting::LoadSettings().FirebaseSetting.LogLevel = LogLevel::Info | LogLevel::Warn;
        Boot<CrashModule>();
    }

    static void Set(const CrashKey& key) { GameContext::Resolve<CrashModule>()->OnSetCrashKey.Raise(key); }
    std::vector<Json> Keys() const { return Journal("crashlytics", "custom_key"); }
};

TEST_F(CrashModuleTest, KeysWaitForFirebaseAndKeepTheirOrder) {
    Start();
    Set({"level", "3"});
    Set({"level", "4"});
    EXPECT_THAT(Keys(), IsEmpty());

    test::RunFor(2s);
    // Both values of the same key arrive: a later one doesn't replace an earlier one in the queue,
    // and 4 comes last.
    ASSERT_THAT(Keys(), SizeIs(2));
    EXPECT_EQ(Keys()[1]["name"], "level");
    EXPECT_EQ(Keys()[1]["value"], "4");
    EXPECT_EQ(Logged("Info [Firebase] |[Crashlytics]:CRASH_KEY_SET        : level => 3"), 1);
}

TEST_F(CrashModuleTest, WithoutFirebaseKeysAreDroppedWithAWarning) {
    Start(R"({"faults": {"firebase_app": {"mode": "fail"}}})");
    Set({"level", "3"});
    test::RunFor(2s);
    EXPECT_THAT(Keys(), IsEmpty());
    EXPECT_EQ(Logged("Warn [Firebase] |[Crashlytics]:CRASH_KEY_NO_SET     : level => Firebase init failed."), 1);
}

}  // namespace
}  // namespace vialto::nimbra
