/*
 * Feeds campaign names into the attribution code and checks where they come out: the callback, the
 * saved JSON file and the analytics event. CampaignExtensions passes a returned name on to
 * storage, and a later Cached call reports the one that was kept. Keeping a name does not flag a
 * campaign user: the first test still saves campaignUser as false.
 */
#include "framework/attribution/attribution_storage.hpp"

#include "framework/analysis/analysis_fixture.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using AttributionStorageTest = AnalysisFixture;

TEST_F(AttributionStorageTest, APlatformsFirstRealCampaignIsKeptForGood) {
    constexpr auto kAdjust = AttributionPlatform::Adjust;
    std::vector<CampaignObj> reported;
    const CampaignCallback callback = [&](const CampaignObj& campaign) { reported.push_back(campaign); };

    // Nothing is stored yet, so this call reports nothing. The first three names below are passed
    // over, "spring" is kept and "summer" comes too late.
    CampaignExtensions::Cached(callback, kAdjust);
    for (const char* campaign : {"", "None", "EMPTY", "spring", "summer"})
        CampaignExtensions::Return(callback, kAdjust, campaign);
    CampaignExtensions::Return(nullptr, AttributionPlatform::Facebook, "organic");
    CampaignExtensions::Cached(callback, kAdjust);

    EXPECT_THAT(reported, ElementsAre(CampaignObj{kAdjust, CampaignState::SdkReturned, "spring"},
                                      CampaignObj{kAdjust, CampaignState::Cached, "spring"}));
    test::RunFrames();
    EXPECT_EQ(Files::Read(DataFolder() / "ObjectFiles/N_ANALYSIS_CAMPAIGN.json"),
              R"({"clientId":"","analyticsInstanceId":"","adId":"","facebook":"organic","firebase":"",)"
              R"("adjust":"spring","appsFlyer":"","campaignUser":false})");
    EXPECT_THROW(AttributionStorage::SetCampaign(AttributionPlatform{}, "x"), std::out_of_range);
}

TEST_F(AttributionStorageTest, ACampaignUserIsReportedOnceAndNeverForOrganic) {
    LaunchAndSettle();
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::Firebase, "Organic");
    EXPECT_FALSE(AttributionStorage::CampaignUser());

    // 150 characters go in and the event carries 100, so the name is cut for the event.
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::Firebase, std::string(150, 'c'));
    // The flag is already set, so a second platform adds no event.
    AttributionStorage::RecordCampaignUserFlag(AttributionPlatform::Adjust, "later");
    EXPECT_TRUE(AttributionStorage::CampaignUser());
    EXPECT_EQ(CountInLog("lib_campaign_user"), 1);
    EXPECT_EQ(Journal("firebase", "event").back()["params"]["campaign"], std::string(100, 'c'));
}

}  // namespace
}  // namespace vialto::nimbra
