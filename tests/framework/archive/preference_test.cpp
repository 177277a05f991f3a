/*
 * Pins down the byte layout of preference records and then checks the archive that keeps them in a
 * file. The `DataClientTest` cases compare encoder and scanner with literal bytes, which lets the
 * later tests build their expected files from `Record` and `Deleted`. The `PreferenceTest` cases
 * change settings through the archive, wait for its writes with `Written()` and compare the whole
 * file. They cover overwriting, appending, compaction, repair at load, the size limit and
 * reopening while writes are under way.
 */
#include <thread>

#include "base/random.hpp"
#include "framework/archive/archive_fixture.hpp"

namespace vialto::nimbra {
namespace {

using namespace std::string_literals;
using namespace testing;
using test::Finish;

std::string Record(std::string_view key, const PreferenceValue& value) {
    return DataClient::ToBytes(key, value);
}

// Sets bit 30 of the length, whose highest byte comes fourth. A length of 11, stored as 0B 00 00
// 00, becomes 0B 00 00 40; the rest of the record stays. The record must have at least its four
// length bytes.
std::string Deleted(std::string record) {
    record[3] |= 0x40;
    return record;
}

// A record is a 4-byte length, a type byte, a 4-byte key length, the key and the value, with
// numbers stored low byte first. The length leaves out its own four bytes: for "lv" it is 1 + 4 +
// 2 + 4 = 11. Text and bytes carry no length of their own; it is what remains of the record after
// the key.
TEST(DataClientTest, RecordsHaveTheStoredLayout) {
    const std::pair<PreferenceEntry, std::string> cases[] = {
        {{"on", true}, "\x08\0\0\0\x01\x02\0\0\0on\x01"s},
        {{"lv", 5}, "\x0B\0\0\0\x02\x02\0\0\0lv\x05\0\0\0"s},
        {{"vol", 1.5f}, "\x0C\0\0\0\x03\x03\0\0\0vol\0\0\xC0\x3F"s},
        {{"t", std::int64_t{-2}}, "\x0E\0\0\0\x04\x01\0\0\0t\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s},
        {{"", 2.0}, "\x0D\0\0\0\x05\0\0\0\0\0\0\0\0\0\0\0\x40"s},
        {{"name", "abc"s}, "\x0C\0\0\0\x06\x04\0\0\0nameabc"s},
        {{"é", ""s}, "\x07\0\0\0\x06\x02\0\0\0é"s},
        {{"x", ByteArray{0, 255}}, "\x08\0\0\0\x07\x01\0\0\0x\0\xFF"s},
    };
    for (const auto& [entry, bytes] : cases) {
        EXPECT_EQ(Record(entry.first, entry.second), bytes) << entry.first;
        EXPECT_EQ(DataClient::Bytes2FileHandle(bytes).dataFromFile.at(entry.first).data, entry.second);
    }
    EXPECT_EQ(DataClient::ToDeleteBytes(11), "\x0B\0\0\x40"s);
    // This length is the deletion mark itself, so a record that long could not be told from a
    // deleted one.
    EXPECT_THAT([] { DataClient::ToDeleteBytes(0x40000000); }, ThrowsWith("Value is too long."));
    // A byte that is not valid UTF-8 is stored as the replacement character.
    EXPECT_EQ(Record("k", "\xFF"s), Record("k", "\uFFFD"s));
}

TEST(DataClientTest, ScanStopsAtTheFirstUnreadableRecord) {
    // The deleted record holds bytes that make no sense as a record: the scan must step over it by
    // its length and count it as garbage without reading its content.
    const std::string good = Record("a", 1) + Deleted("\x02\0\0\0\xEE\xEE"s);
    const std::string tails[] = {
        "\x0B\0"s,
        Record("b", "text"s).substr(0, 12),
        "\x06\0\0\0\x08\0\0\0\0\x01"s,            // An unknown type.
        "\x06\0\0\0\x01\xFF\xFF\xFF\xFF\x01"s,    // A negative key length.
        "\x05\0\0\0\x06\x02\0\0\0xy"s,            // A negative value length.
        "\xFC\xFF\xFF\xFF"s,                      // A length that would lead back to itself.
        "\x7F\0\0\0\x02\x02\0\0\0lv\x05\0\0\0"s,  // A whole value, but a length beyond the end.
    };
    for (const std::string& tail : tails) {
        const auto handle = DataClient::Bytes2FileHandle(good + tail);
        EXPECT_TRUE(handle.occurError);
        // The usable length ends after the last whole record, here 14 + 6 = 20 bytes, and what was
        // read up to there is kept.
        EXPECT_EQ(handle.fileLength, good.size());
        EXPECT_EQ(handle.garbageCount, 1);
        EXPECT_THAT(handle.dataFromFile, ElementsAre(Key("a")));
    }
}

TEST(DataClientTest, ScanTakesExactlyOneMebibyte) {
    // The 9 bytes are the length, the type and the key length of a record with an empty key, so
    // the image hits the limit exactly. One byte more throws instead of setting `occurError`.
    const std::string image = Record("", std::string(DataClient::kMaxFileSize - 9, 'x'));
    EXPECT_FALSE(DataClient::Bytes2FileHandle(image).occurError);
    EXPECT_THAT([&] { DataClient::Bytes2FileHandle(image + 'x'); }, ThrowsWith("bytes is too large!=>1048577"));
}

class PreferenceTest : public ArchiveTest {
protected:
    // `Preferences()` opens the archive if none is open, so a call may also be what loads and
    // repairs a planted file. Waiting first matters, as changes are written in the background.
    std::string Written() const {
        Finish(Preferences()->WaitForCompletion());
        return Files::Read(PreferencePath("user.prefs"));
    }
};

TEST_F(PreferenceTest, OverwritesInPlaceOrAppendsAndMarksDeleted) {
    const auto archive = Preferences();
    archive->SetInt("lv", 5);
    archive->SetText("name", "ab");
    EXPECT_EQ(Written(), Record("lv", 5) + Record("name", "ab"s));

    archive->SetInt("lv", 6);
    archive->SetText("name", "abc");
    // The new number has the size of the old and replaces it in place. The longer text does not
    // fit, so its old record is marked and a new one goes to the end.
    EXPECT_EQ(Written(), Record("lv", 6) + Deleted(Record("name", "ab"s)) + Record("name", "abc"s));

    EXPECT_TRUE(archive->DeleteKey("lv"));
    EXPECT_FALSE(archive->DeleteKey("lv"));
    EXPECT_THAT(Written(), StartsWith(Deleted(Record("lv", 6))));
    // Just "name" is left to count, as "lv" is already gone. The file stays, empty, with no backup
    // beside it.
    EXPECT_EQ(archive->DeleteAll(), 1);
    EXPECT_EQ(Written(), "");
    EXPECT_THAT(Files::System().List(PreferencePath("")), ElementsAre(PreferencePath("user.prefs")));
}

TEST_F(PreferenceTest, DropsChangesTooSmallToCount) {
    const auto archive = Preferences();
    archive->SetFloat("vol", 1.0f);
    // Finishes the first write, so that the completed task below can speak for the second change
    // alone.
    Written();
    archive->SetFloat("vol", 1.00009f);
    // A change of 0.00009 queues no write and leaves the old value in memory, while 0.0002 counts.
    EXPECT_TRUE(archive->WaitForCompletion().IsCompleted());
    EXPECT_EQ(archive->GetFloat("vol"), 1.0f);
    archive->SetFloat("vol", 1.0002f);
    EXPECT_EQ(Written(), Record("vol", 1.0002f));
}

TEST_F(PreferenceTest, CompactsAtTheTwentyFirstAppend) {
    const auto archive = Preferences();
    // Each text is longer than the last, so each is appended and marks the one before: 20 records,
    // 19 of them garbage.
    for (int length = 1; length <= 20; ++length) archive->SetText("k", std::string(length, 'x'));
    EXPECT_EQ(DataClient::Bytes2FileHandle(Written()).garbageCount, 19);

    archive->SetText("k", "");
    // Follows the compaction at once, so it has to land behind the shortened file and not at an
    // offset from before.
    archive->SetBool("after", true);
    EXPECT_EQ(Written(), Record("k", ""s) + Record("after", true));
}

TEST_F(PreferenceTest, RefusesOtherTypesOtherThreadsAndChangesAfterDispose) {
    const auto archive = Preferences();
    archive->SetInt("lv", 5);
    EXPECT_EQ(archive->GetLong("missing", 7), 7);
    EXPECT_THAT([&] { archive->SetLong("lv", 1); }, ThrowsWith("The different type of Key lv already exist."));
    EXPECT_THAT([&] { archive->GetLong("lv"); }, ThrowsWith("The value type of the key [lv] is not matched."));
    std::thread([&] {
        // The exception is caught inside the thread; one that left it would end the whole test
        // program.
        EXPECT_THAT([&] { archive->SetInt("lv", 1); }, ThrowsWith("Method Called required on main thread."));
    }).join();

    archive->Dispose();
    EXPECT_THAT([&] { archive->DeleteAll(); }, ThrowsWith("Archive is Disposed!"));
    EXPECT_EQ(archive->GetInt("lv"), 5);
}

TEST_F(PreferenceTest, ASettingOfAnotherTypeIsForgottenOnceAndAlone) {
    const auto archive = Preferences();
    archive->SetText("lv", "5");
    archive->SetInt("coins", 7);
    EXPECT_EQ(ReadOrForget(*archive, "lv", 1), 1);
    // The first read removed the text, so this one finds no key: it gives its own fallback, 2, and
    // logs nothing more.
    EXPECT_EQ(ReadOrForget(*archive, "lv", 2), 2);
    WriteReplacing(*archive, "coins", std::string("many"));
    EXPECT_THAT(Logged(), ElementsAre(HasSubstr("user.prefs holds lv as another type"),
                                      HasSubstr("user.prefs holds coins as another type")));
    archive->SetBool("new", true);
    EXPECT_THAT(Reopen<IPreferenceArchive>()->GetAll(),
                UnorderedElementsAre(Pair("coins", PreferenceValue(std::string("many"))), Pair("new", true)));
}

TEST_F(PreferenceTest, BackupWinsAtLoadButIsLeftAloneByALook) {
    Files::WriteAtomically(PreferencePath("user.prefs"), Record("lv", 2));
    Files::WriteAtomically(PreferencePath("user.tmp"), Record("lv", 1));

    // The backup's value is returned but the file keeps its 2. Opening the archive does the real
    // recovery: the backup replaces the file and is gone.
    EXPECT_THAT(PreferenceArchive::LoadPreferenceOnly("user"), ElementsAre(PreferenceEntry{"lv", 1}));
    EXPECT_EQ(Files::Read(PreferencePath("user.prefs")), Record("lv", 2));

    EXPECT_EQ(Preferences()->GetInt("lv"), 1);
    EXPECT_EQ(Written(), Record("lv", 1));
    EXPECT_FALSE(Files::Exists(PreferencePath("user.tmp")));
}

TEST_F(PreferenceTest, RepairsAFileAtLoadAndKeepsWhatItCouldNotRead) {
    const std::string good = Record("bytes", ByteArray{1}) + Record("lv", 1);
    std::string garbage;
    // With 21 deleted records the file is compacted as it loads.
    for (int i = 0; i < 21; ++i) garbage += Deleted(Record("old", i));
    const struct {
        std::string before, after;
        bool setAside;
    } cases[] = {
        {good + Record("cut", 2).substr(0, 10), good, true},
        {std::string(DataClient::kMaxFileSize + 1, 'x'), "", true},
        {good + garbage, good, false},
        {good + Deleted(Record("cut", 2)).substr(0, 10), good, false},
        {Record("lv", 0) + good, good, false},  // Else deleting the key would bring the older value back.
    };
    for (const auto& [before, after, setAside] : cases) {
        // Removes the copy of the row before, which would otherwise pass for this row's.
        Files::System().Remove(PreferencePath("user.prefs.damaged"));
        Files::WriteAtomically(PreferencePath("user.prefs"), before);
        EXPECT_EQ(Written(), after);
        EXPECT_TRUE(Files::ReadIfExists(PreferencePath("user.prefs.damaged")).value_or("") == (setAside ? before : ""));
        // Lets the next row's `Preferences()` load its planted file instead of returning this
        // archive.
        Preferences()->Dispose();
    }
    EXPECT_THAT(Logged(), AllOf(Contains(StartsWith("Load From File failed.")),
                                Contains(HasSubstr("file is too large!=>1048577"))));
}

TEST_F(PreferenceTest, NeverGrowsPastWhatItCanLoad) {
    const auto archive = Preferences();
    archive->SetText("big", std::string(600'000, 'a'));
    // Appended, this would bring the file to about 1.2 million bytes, past the limit of 1,048,576;
    // it fits because the old text is dropped.
    archive->SetText("big", std::string(600'001, 'b'));
    // Two live texts of this size cannot fit even without garbage, so the change is refused before
    // it reaches memory or file.
    EXPECT_THAT([&] { archive->SetText("more", std::string(600'000, 'c')); }, ThrowsWith("file is too large!"));
    EXPECT_FALSE(archive->HasKey("more"));
    EXPECT_EQ(Reopen<IPreferenceArchive>()->GetText("big").size(), 600'001u);
}

TEST_F(PreferenceTest, ThreadedWritesSurviveDisposeAndAnImmediateReopen) {
    std::map<std::string, PreferenceValue> expected;
    for (int round = 0; round < 20; ++round) {
        const auto archive = Preferences();
        for (int change = 0; change < 100; ++change) {
            // Few keys and very short texts make overwriting, deleting and adding again meet often
            // on the same key.
            const std::string key = "k" + std::to_string(Random::Range(0, 8));
            if (Random::Range(0, 5) == 0) {
                archive->DeleteKey(key);
                expected.erase(key);
            } else {
                const std::string text(Random::Range(0, 3), static_cast<char>('a' + change % 26));
                archive->SetText(key, text);
                expected[key] = text;
            }
        }
        // Reopens without waiting for the 100 changes. The map carries over from round to round,
        // and its order is checked too: entries must come back sorted by key.
        ASSERT_THAT(Reopen<IPreferenceArchive>()->GetAll(),
                    ElementsAreArray(std::vector<PreferenceEntry>(expected.begin(), expected.end())));
    }
}

}  // namespace
}  // namespace vialto::nimbra
