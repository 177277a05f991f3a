/*
 * Checks what the stored user profile keeps from one open to the next, and which device and
 * advertising ids count as real. Each open drops the profile in memory, starts a phone with the
 * given overlay and initializes the editor, so the result depends on what the previous open saved.
 * Tests move the simulated clock or change the app version between opens.
 */
#include "framework/analysis/analysis_fixture.hpp"
#include "framework/analysis/android_platform_service.hpp"
#include "framework/analysis/profile_editor.hpp"
#include "framework/archive/archives.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using test::Finish;

class ProfileTest : public AnalysisFixture {
protected:
    /// Loads the profile from its file, as a launch does. True on the first open.
    bool Open(std::string_view overlay = "{}") {
        // Dropping the copy in memory makes the next open read what was saved.
        Archives::GetJsonArchive<UserProfile>("analysis_user_profile")->Dispose();
        StartPhone(overlay);
        return Finish(ProfileEditor::Initialize());
    }

    static UserProfile Profile() { return ProfileEditor::GetProfile(); }
};

TEST_F(ProfileTest, CountsDistinctDaysWithALaunch) {
    EXPECT_TRUE(Open());
    const UserProfile first = Profile();
    EXPECT_EQ(first.activeDays, 1);
    EXPECT_EQ(first.lastInstallVersionName, "Unknown");
    EXPECT_EQ(first.lastInstallVersionCode, 0);
    EXPECT_GT(first.firstInstallTime, 0);

    test::Time().Advance(11h);
    EXPECT_FALSE(Open());
    // A second open 11 hours later changes no field at all.
    EXPECT_EQ(Profile(), first);

    test::Time().Advance(100h);
    Open();
    // Now 111 hours after the first open, the count goes from 1 to 2: days without a launch are
    // not counted.
    EXPECT_EQ(Profile().activeDays, 2);
    EXPECT_EQ(Profile().firstOpenTime, first.firstOpenTime);
}

TEST_F(ProfileTest, AUserIsNewOnlyOnTheFirstVersion) {
    EXPECT_TRUE(Profile().IsNewUser());
    Open(R"({"app_version": "1", "app_version_code": 10})");
    EXPECT_TRUE(Profile().IsNewUser());

    Open(R"({"app_version": "2", "app_version_code": 20})");
    EXPECT_FALSE(Profile().IsNewUser());
    EXPECT_EQ(Profile().lastInstallVersionName, "1");
    EXPECT_EQ(Profile().lastInstallVersionCode, 10);

    // Another build of the first version marks the user for good.
    for (const char* overlay :
         {R"({"app_version": "1", "app_version_code": 11})", R"({"app_version": "1", "app_version_code": 10})"}) {
        // Even going back to the exact version and build first installed does not make the user
        // new again.
        Open(overlay);
        EXPECT_FALSE(Profile().IsNewUser());
    }
}

TEST_F(ProfileTest, ACorruptProfileCountsAsAFirstOpen) {
    // Text where a number belongs spoils the whole profile, and the launch announces a first open.
    Files::WriteAtomically(DataFolder() / "ObjectFiles/analysis_user_profile.json", R"({"activeDays": "many"})");
    EXPECT_EQ(Finish(LaunchAndSettle().InitTask()), InitResult::Success);
    EXPECT_THAT(_heard, ElementsAre("lib_first_open_game", "lib_user_identified"));
}

TEST_F(ProfileTest, AnAdvertisingIdOfZerosPutsOffTheIdentification) {
    StartPhone(R"({"system": {"advertising_id": "00000000-0000-0000-0000-000000000000"}})");
    // An id of zeros counts as none, so the identification stays unreported.
    EXPECT_FALSE(LaunchAndSettle().GetUserProfile().reportedAdvertising);
    EXPECT_THAT(_heard, ElementsAre("lib_first_open_game"));
}

TEST_F(ProfileTest, OnlyARealClientIdIsKept) {
    StartPhone(R"({"system": {"device_id": "00000000-0000-0000-0000-000000000000", "advertising_id": " "}})");
    EXPECT_THAT(ApplicationExtension::GetClientId(), Optional(StartsWith("0000")));
    EXPECT_EQ(Finish(ApplicationExtension::GetAdIdAsync()), std::nullopt);
    for (const char* overlay : {R"({"system": {"device_id": "first"}})", R"({"system": {"device_id": "second"}})"}) {
        StartPhone(overlay);
        // The zeros returned above were not kept, so "first" replaces them. Being real, it then
        // holds against "second".
        EXPECT_EQ(ApplicationExtension::GetClientId(), "first");
    }
}

}  // namespace
}  // namespace vialto::nimbra
