/*
 * Checks the object archives end to end: a value is set and saved, the archive is reopened, and
 * what comes back is compared with what went in. The same steps run over JSON, XML, binary, text
 * and a custom format, then over damaged files, leftover backups, failing writes and overlapping
 * saves. Tests plant files through `Files` and open an archive on them, so whether a file is
 * planted before or after the archive is fetched decides if its load sees it. Expected warnings
 * are matched through `Logged()`, which keeps growing within a test. The `RegistryTest` cases
 * cover how names map to shared archives and what deleting one leaves.
 */
#include "base/unobserved_errors.hpp"
#include "framework/archive/archive_fixture.hpp"
#include "framework/archive/archive_io.hpp"

namespace vialto::nimbra {
namespace {

using namespace std::string_literals;
using namespace testing;
using test::Finish;
using Saved = IJsonArchive<Progress>;

/// Stores the level as a row of stars.
class StarsDelegate final : public IObjectArchiveDelegate<Progress> {
    // Writes "cut" before it looks at the level, so a negative level fails with an unreadable file
    // already on disk. Level 3 ends as "***".
    void ObjectSerialize(const Path& file, const std::optional<Progress>& data) override {
        Files::System().Write(file, "cut");
        if (data->level < 0) throw std::runtime_error("no such level");
        Files::System().Write(file, std::string(data->level, '*'));
    }

    // The level is the length of the whole file, so "**" gives 2. What does not begin with a star
    // is refused, which covers "cut", "damaged" and an empty file; level 0, written as no stars,
    // could therefore not be read back.
    std::optional<Progress> DeserializeObject(const Path& file) override {
        const std::string stars = Files::Read(file);
        if (!stars.starts_with('*')) throw std::runtime_error("no stars");
        return Progress{.level = static_cast<int>(stars.size())};
    }
};

class ObjectArchiveTest : public ArchiveTest {
protected:
    ObjectArchiveTest() {
        // Must run before a test asks for `IObjectArchive<Progress>`: without a creator for the
        // type, `GetArchive` throws, as the registry test shows for `int`.
        Archives::RegisterObjectArchiveCreator<Progress>(".stars", std::make_shared<StarsDelegate>());
    }

    // Expects that nothing is stored under `file` yet, since the value in memory must start as
    // null. The formats can share the name "user" because each has its own extension.
    template <class Interface, class T>
    void ExpectRoundTrip(const std::string& file, const T& value) {
        SCOPED_TRACE(file);
        const auto archive = Archives::GetArchive<Interface>("user");
        EXPECT_EQ(archive->FilePath(), ObjectPath(file));
        EXPECT_EQ(archive->MemoryValue(), nullptr);
        archive->SetValue(value);
        Finish(archive->Save());
        EXPECT_EQ(Reopen<Interface>()->Value(), value);
    }

    // Saves without a `SetValue` before it, so the result shows how the format stores the lack of
    // a value.
    template <class Interface>
    std::optional<typename Interface::ValueType> SaveNothing() {
        Finish(Archives::GetArchive<Interface>("user")->Save());
        return Reopen<Interface>()->Value();
    }
};

TEST_F(ObjectArchiveTest, EveryEncodingRoundTrips) {
    // The name mixes an outer space, markup characters, a line break and a NUL, which the `s`
    // suffix keeps in the string. The keys "a b" and "1" could not be XML element names, and `1LL
    // << 60` does not fit in 32 bits.
    const Progress progress{7, " <ü&>\r\n\0"s, {0.1, -2}, {{"a b", true}, {"1", false}, {"item", true}}, 1LL << 60};
    ExpectRoundTrip<Saved>("user.json", progress);
    ExpectRoundTrip<IXmlArchive<Progress>>("user.xml", progress);
    // A name of nothing but spaces has to survive too, though XML readers often drop such text.
    ExpectRoundTrip<IDataContractArchive<Progress>>("user.xxml", Progress{.name = "  "});
    ExpectRoundTrip<IDataContractJsonArchive<Progress>>("user.xjson", progress);
    ExpectRoundTrip<IBinaryArchive<Progress>>("user.bin", progress);
    ExpectRoundTrip<IFileArchive>("user.txt", "plain\ntext"s);
    ExpectRoundTrip<IObjectArchive<Progress>>("user.stars", Progress{.level = 3});
    EXPECT_THAT(Files::Read(ObjectPath("user.json")), StartsWith(R"({"level":7,"name":)"));
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(ObjectArchiveTest, NoValueReadsBackAsNoneExceptAsText) {
    EXPECT_EQ(SaveNothing<Saved>(), std::nullopt);
    EXPECT_EQ(SaveNothing<IXmlArchive<Progress>>(), std::nullopt);
    EXPECT_EQ(SaveNothing<IDataContractJsonArchive<Progress>>(), std::nullopt);
    EXPECT_EQ(SaveNothing<IBinaryArchive<Progress>>(), std::nullopt);
    // Text gives back an empty string here, not none, and a plain `int` with no file reads as 0.
    EXPECT_EQ(SaveNothing<IFileArchive>(), "");
    EXPECT_EQ(Archives::GetJsonArchive<int>("number")->Value(), 0);
    EXPECT_THAT(Logged(), IsEmpty());
}

TEST_F(ObjectArchiveTest, AFileNestedTooDeeplyStartsEmptyInsteadOfRunningTheStackOut) {
    constexpr size_t kLevels = 1'000'000;
    Files::WriteAtomically(ObjectPath("user.bin"), std::string(kLevels, '\x81') + '\x01');  // Lists of one item.
    // These lists are never closed, yet the log below must name the depth: the reader has to give
    // up on the nesting before it reaches the missing end.
    Files::WriteAtomically(ObjectPath("user.json"), std::string(kLevels, '['));
    std::string elements;
    for (size_t level = 0; level < kLevels; ++level) elements += R"(<item type="array">)";
    for (size_t level = 0; level < kLevels; ++level) elements += "</item>";
    Files::WriteAtomically(ObjectPath("user.xml"), elements);
    EXPECT_EQ(Archives::GetArchive<IBinaryArchive<Progress>>("user")->Value(), std::nullopt);
    EXPECT_EQ(Archives::GetArchive<Saved>("user")->Value(), std::nullopt);
    EXPECT_EQ(Archives::GetArchive<IXmlArchive<Progress>>("user")->Value(), std::nullopt);
    // Two lines for each archive, the reason and then the outcome, in the order of the three loads
    // above.
    EXPECT_THAT(Logged(), ElementsAre(HasSubstr("nested too deeply"), "Archive user.bin starts empty",
                                      HasSubstr("nested too deeply"), "Archive user.json starts empty",
                                      HasSubstr("nested too deeply"), "Archive user.xml starts empty"));
}

TEST_F(ObjectArchiveTest, SaveWritesTheValueAsItWasAtTheCall) {
    const auto archive = Archives::GetJsonArchive<Progress>("user");
    archive->SetValue({.level = 1});
    // A value that was set shows in `Value()` only after a save has been started.
    EXPECT_EQ(archive->Value(), std::nullopt);

    const Task<> saved = archive->Save();
    // From the save on, both accessors reach the same object, so the 2 shows at once. The next
    // `SetValue` puts a new object in memory, and `Value()` stays at 2.
    archive->MemoryValue()->level = 2;
    EXPECT_EQ(archive->Value()->level, 2);
    archive->SetValue({.level = 3});
    EXPECT_EQ(archive->Value()->level, 2);
    Finish(saved);
    // The file holds 1: neither the edit to 2 nor the unsaved 3 reached it. Reopening also
    // disposes the old archive, hence the error from its next save.
    EXPECT_EQ(Reopen<Saved>()->Value()->level, 1);
    EXPECT_THAT([&] { archive->Save().Result(); }, ThrowsWith("Archive is Disposed!"));
}

TEST_F(ObjectArchiveTest, LoadPrefersTheFileAndFallsBackToTheBackup) {
    const std::optional<std::string> none;
    const std::string one = R"({"level":1})";
    const std::string two = "\xEF\xBB\xBF{\"level\":2}";
    // In the first row the good file wins and its backup goes; in the next three the backup takes
    // the file's place. In the last neither can be read, so both stay as they were and the level
    // is -1, which stands for no value.
    const struct {
        std::optional<std::string> file, backup;
        int level;
        std::optional<std::string> fileAfter, backupAfter;
    } cases[] = {
        {two, one, 2, two, none}, {none, one, 1, one, none},    {"{", one, 1, one, none},
        {"", one, 1, one, none},  {"{", "[1]", -1, "{", "[1]"},
    };
    for (const auto& test : cases) {
        // Drops the archive and files of the row before, so that each row loads afresh and the row
        // without a file really has none.
        Archives::DeleteArchive<Saved>("user");
        if (test.file) Files::WriteAtomically(ObjectPath("user.json"), *test.file);
        Files::WriteAtomically(ObjectPath("user.json.tmp"), *test.backup);
        EXPECT_EQ(Archives::GetArchive<Saved>("user")->Value().value_or(Progress{-1}).level, test.level);
        EXPECT_EQ(Files::ReadIfExists(ObjectPath("user.json")), test.fileAfter);
        EXPECT_EQ(Files::ReadIfExists(ObjectPath("user.json.tmp")), test.backupAfter);
    }
    // Each damaged file is named, and then what became of the archive. A backup left beside an empty file is normal.
    EXPECT_THAT(Logged(),
                ElementsAre(AllOf(StartsWith("Deserialize failed:"), EndsWith(" (reading user.json)")),
                            "Archive user.json was restored from its backup", EndsWith(" (reading user.json)"),
                            EndsWith(" (reading user.json.tmp)"), "Archive user.json starts empty"));
}

TEST_F(ObjectArchiveTest, AFailedWriteIsLoggedAndKeepsTheGoodBackup) {
    const auto archive = Archives::GetArchive<IObjectArchive<Progress>>("user");
    // Planted after the archive was opened, so its load has not touched them. The save finds a
    // damaged file beside a good backup and must not put the one over the other.
    Files::WriteAtomically(ObjectPath("user.stars"), "damaged");
    Files::WriteAtomically(ObjectPath("user.stars.tmp"), "**");
    archive->SetValue({.level = -1});
    EXPECT_THROW(Finish(archive->Save()), ReportedError);

    // Looked at before the reopening, whose load meets an unreadable file and may log more.
    EXPECT_THAT(Logged(), ElementsAre(HasSubstr("no such level")));
    // The 2 comes from the backup "**"; whichever of "damaged" or "cut" stands in the file, the
    // delegate refuses it.
    EXPECT_EQ(Reopen<IObjectArchive<Progress>>()->Value()->level, 2);
}

/// Refuses to remove the backup of the object files.
class KeepsBackups final : public FileSystem {
    // Other files are still removed as usual, so the fault strikes just the last tidying of a
    // save.
    void Remove(const Path& file) override {
        if (file.extension() == ".tmp") throw FileError("remove", file, std::make_error_code(std::errc::io_error));
        FileSystem::Remove(file);
    }
};

TEST_F(ObjectArchiveTest, ASaveThatLandedStandsThoughTheBackupStays) {
    Files::WriteAtomically(ObjectPath("user.stars.tmp"), "*");
    const auto archive = Archives::GetArchive<IObjectArchive<Progress>>("user");
    // Put in place after the load, which may itself have to deal with the planted backup.
    Files::Use(std::make_shared<KeepsBackups>());
    archive->SetValue({.level = 3});
    EXPECT_NO_THROW(Finish(archive->Save()));
    EXPECT_FALSE(ArchiveIo::HasOwed());
    Files::Use(nullptr);
    // The value is 3, not the 1 of the planted "*": a backup that could not be removed must not
    // win over the newer file.
    EXPECT_EQ(Reopen<IObjectArchive<Progress>>()->Value()->level, 3);
}

TEST_F(ObjectArchiveTest, ClearLeavesNothingToComeBack) {
    const auto archive = Archives::GetJsonArchive<Progress>("user");
    // One archive serves both passes, so it must stay usable after `Clear`. The backup is planted
    // anew in each, as the first pass removes it.
    for (const bool whileSaving : {false, true}) {
        Files::WriteAtomically(ObjectPath("user.json.tmp"), "{}");
        archive->SetValue({.level = 1});
        if (whileSaving) archive->Save();
        archive->Clear();
        // Without this wait, a write still running in the second pass could bring a file back
        // after the folder was checked.
        Workers::WaitIdle();
        EXPECT_EQ(archive->MemoryValue(), nullptr);
        EXPECT_THAT(Files::System().List(ObjectPath("")), IsEmpty());
    }
}

TEST_F(ObjectArchiveTest, XmlWarnsOfWhatTheRecordLacksAndReadsOn) {
    // The unknown attribute and element are each logged and skipped, and the name after them is
    // still read.
    Files::WriteAtomically(ObjectPath("user.xml"),
                           R"(<value type="object" color="red"><extra>x</extra><name>Ada</name></value>)");
    EXPECT_EQ(Archives::GetArchive<IXmlArchive<Progress>>("user")->Value()->name, "Ada");
    EXPECT_THAT(Logged(), ElementsAre("Unknown attribute color='red'", "Unknown Node:extra\tx"));

    Files::WriteAtomically(ObjectPath("user.xml"), "<value>");
    EXPECT_EQ(Reopen<IXmlArchive<Progress>>()->Value(), std::nullopt);
    const std::vector<std::string>& logged = Logged();
    // Stops the test if lines are missing, since the indexing below would run past the end. The
    // first two lines are those matched above.
    ASSERT_EQ(logged.size(), 4U);
    EXPECT_THAT(logged[2], StartsWith("Failed to serialize. Reason: "));
    EXPECT_EQ(logged[3], "Archive user.xml starts empty");
}

TEST_F(ObjectArchiveTest, ThreadedSavesEndWithTheNewestValue) {
    const auto archive = Archives::GetJsonArchive<Progress>("user");
    // Gives the loop an object to change; without it `MemoryValue()` would be null.
    archive->SetValue({});
    std::vector<Task<>> saves;
    for (int level = 1; level <= 300; ++level) {
        archive->MemoryValue()->level = level;
        // The list grows with each save, so an older snapshot landing last would differ in length
        // as well as in level.
        archive->MemoryValue()->times.push_back(level);
        saves.push_back(archive->Save());
    }
    // Reopens while saves may still be under way: the load has to see the last of the 300. The
    // saves are then finished one by one, and none may have failed.
    EXPECT_EQ(Reopen<Saved>()->Value(), archive->Value());
    for (const Task<>& save : saves) Finish(save);
}

using RegistryTest = ArchiveTest;

TEST_F(RegistryTest, ANameIsOneArchiveOfAKind) {
    // Folder and extension are cut from a name, which leaves "user". Just the last extension goes,
    // so "a.b.c" becomes "a.b.txt".
    EXPECT_EQ(Archives::GetArchive<IPreferenceArchive>("../dir/user.prefs"), Preferences());
    EXPECT_EQ(Archives::GetArchive<IFileArchive>("a.b.c")->FilePath(), ObjectPath("a.b.txt"));
    EXPECT_NE(Archives::GetJsonArchive<Progress>("user")->FilePath(), Preferences()->FilePath());
    // "user" is already open as JSON of `Progress`, and the same archive cannot be handed out for
    // another type.
    EXPECT_THROW(Archives::GetJsonArchive<int>("user"), std::bad_cast);

    EXPECT_THAT([] { Archives::GetArchive<IPreferenceArchive>(".prefs"); },
                ThrowsWith("Invalidated archive name :.prefs"));
    EXPECT_THAT([] { Archives::GetArchive<IObjectArchive<int>>("user"); }, ThrowsWith("'s creator not found."));
    // The asynchronous call does not throw on a bad name; the error waits in the task until its
    // result is asked for.
    const auto failed = Archives::GetJsonArchiveAsync<Progress>(" ");
    EXPECT_THAT([&] { failed.Result(); }, ThrowsWith("Invalidated archive name : "));
}

TEST_F(RegistryTest, ThreadedRequestsShareOneLoad) {
    Files::WriteAtomically(ObjectPath("user.json"), R"({"level":4})");
    const auto first = Archives::GetJsonArchiveAsync<Progress>("user");
    const auto second = Archives::GetJsonArchiveAsync<Progress>("user");
    EXPECT_TRUE(first.IsRunning());

    const auto blocking = Archives::GetJsonArchive<Progress>("user");
    // Reads 4 and leaves 5 in the shared object. The second request must then see 5, which it
    // could not if it had loaded an archive of its own.
    EXPECT_EQ(blocking->MemoryValue()->level++, 4);
    EXPECT_EQ(Finish(first), blocking);
    EXPECT_EQ(Finish(second)->MemoryValue()->level, 5);
    EXPECT_TRUE(Archives::GetArchiveAsync<ISqliteArchive>("log").IsCompleted());
}

TEST_F(RegistryTest, DeleteRemovesTheBackupAndWritesUnderWay) {
    const auto forgotten = Preferences();
    forgotten->SetInt("lv", 1);
    Archives::DeleteArchive<IPreferenceArchive>("user");
    EXPECT_THAT(Preferences()->GetAll(), IsEmpty());

    // These two archives were never opened, so the delete has to find their backups by name alone.
    Files::WriteAtomically(PreferencePath("closed.tmp"), "x");
    Files::WriteAtomically(ObjectPath("closed.json.tmp"), "{}");
    Archives::DeleteArchive<IPreferenceArchive>("closed");
    Archives::DeleteArchive<Saved>("closed");
    EXPECT_THAT(Files::System().List(PreferencePath("")), IsEmpty());
    EXPECT_THAT(Files::System().List(ObjectPath("")), IsEmpty());

    // The deleted archive still takes changes and writes them together with what it held, so two
    // entries come back though the folder was just empty.
    forgotten->SetInt("coins", 2);
    EXPECT_THAT(Reopen<IPreferenceArchive>()->GetAll(), SizeIs(2));
}

}  // namespace
}  // namespace vialto::nimbra
