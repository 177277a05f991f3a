// What one write takes of the batches that have not landed, decided without a disk.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/archive/batch_planner.hpp"
#include "framework/archive/preference_file.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;

std::shared_ptr<PreferenceFile> FileOf(const std::string& name) {
    const Path folder = "/data/Preferences";
    return std::make_shared<PreferenceFile>(
        ArchiveLocation{ArchiveKind::Preference, name, folder / (name + ".prefs"), folder / (name + ".tmp")});
}

ObjectSave SaveOf(const std::string& name, std::string value) {
    const Path file = Path("/data/ObjectFiles") / (name + ".txt");
    return {{ArchiveKind::File, name, file, file.string() + ".tmp"}, [value](const Path&) { (void)value; }};
}

std::shared_ptr<UnlandedBatch> BatchOf(std::vector<FileChange> files, std::vector<ObjectSave> objects = {}) {
    return std::make_shared<UnlandedBatch>(UnlandedBatch{"/data", std::move(files), std::move(objects)});
}

TEST(BatchPlannerTest, AWriteTakesEveryBatchUpToTheLastThatItNeeds) {
    const auto shop = FileOf("shop");
    const auto user = FileOf("user");
    const UnlandedBatches unlanded = {BatchOf({{shop, 1}}), BatchOf({{user, 2}}), BatchOf({{shop, 3}, {user, 4}}),
                                      BatchOf({}, {SaveOf("record", "a")})};
    const auto holding = [](const Path& file) {
        return [file](const UnlandedBatch& batch) { return batch.Holds(file); };
    };
    EXPECT_EQ(BatchPlanner::CountThroughLast(unlanded, holding(shop->Location().file)), 3);
    EXPECT_EQ(BatchPlanner::CountThroughLast(unlanded, holding("/data/ObjectFiles/record.txt")), 4);
    EXPECT_EQ(BatchPlanner::CountThroughLast(unlanded, holding("/data/Preferences/other.prefs")), 0);

    const WritePlan plan = BatchPlanner::Take(unlanded, 3);
    EXPECT_EQ(plan.batches, 3);
    ASSERT_THAT(plan.files, SizeIs(2));
    EXPECT_EQ(plan.files[0].file, shop);
    EXPECT_EQ(plan.files[0].change, 3);  // Its latest change includes the earlier one.
    EXPECT_EQ(plan.files[1].change, 4);
    EXPECT_THAT(plan.superseded, IsEmpty());
    EXPECT_THAT(plan.objects, IsEmpty());
}

TEST(BatchPlannerTest, ALaterSaveOfAnObjectFileTakesThePlaceOfTheEarlier) {
    const ObjectSave first = SaveOf("record", "first");
    const ObjectSave second = SaveOf("record", "second");
    const WritePlan plan = BatchPlanner::Take({BatchOf({}, {first, SaveOf("other", "x")}), BatchOf({}, {second})}, 2);
    ASSERT_THAT(plan.objects, SizeIs(2));
    EXPECT_EQ(plan.objects[1].outcome, second.outcome);
}

TEST(BatchPlannerTest, TheNewestObjectOfAFileWritesItAndTheOlderOnesChangesLandWithIt) {
    // An archive disposed and opened again is a new object of the same file: one identity, one form written.
    const auto before = FileOf("user");
    const auto reopened = FileOf("user");
    for (const bool newerFirst : {false, true}) {
        SCOPED_TRACE(newerFirst);
        WritePlan plan;
        const std::vector<FileChange> changes = newerFirst
                                                    ? std::vector<FileChange>{{reopened, 7}, {before, 5}, {before, 6}}
                                                    : std::vector<FileChange>{{before, 5}, {before, 6}, {reopened, 7}};
        for (const FileChange& change : changes) BatchPlanner::Add(plan, change);
        ASSERT_THAT(plan.files, SizeIs(1));
        EXPECT_EQ(plan.files[0].file, reopened);
        EXPECT_EQ(plan.files[0].change, 7);
        ASSERT_THAT(plan.superseded, SizeIs(1));
        EXPECT_EQ(plan.superseded[0].file, before);
        EXPECT_EQ(plan.superseded[0].change, 6);
    }
}

}  // namespace
}  // namespace vialto::nimbra
