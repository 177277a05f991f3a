/*
 * Runs asynchronous SQLite connections against files in the test's data folder, from storing typed
 * records to recovering from damaged files and failing disks. Fill and Named describe their tables
 * through a static kTable and a Boost.Describe member list; the fixture opens one archive and one
 * connection to it. Statements return tasks, and Finish waits for one and gives its value or
 * throws its DbError. Tests of a misbehaving disk install a FileSystem subclass with Files::Use
 * before they open their own connection.
 */
#include "framework/archive/archive_fixture.hpp"
#include "framework/archive/db_connection.hpp"

namespace vialto::nimbra {
namespace {

using namespace testing;
using test::Finish;

enum class Shape { Round, Square };

struct Fill {
    static constexpr DbTable kTable{.name = "Fill", .primaryKey = "id", .autoIncrement = true};
    // Maps shape to a column called order, an SQL keyword, so statements on this table work only
    // if column names are quoted.
    static constexpr FieldName kFieldNames[] = {{"shape", "order"}};
    friend bool operator==(const Fill&, const Fill&) = default;

    std::int64_t id = 0;
    std::string key;
    Shape shape{};
    float value = 0;
    std::optional<WallTime> time;
};
BOOST_DESCRIBE_STRUCT(Fill, (), (id, key, shape, value, time))

struct Named {
    static constexpr DbTable kTable{.name = "Named", .primaryKey = "name"};
    std::string name;
};
BOOST_DESCRIBE_STRUCT(Named, (), (name))

class SqliteTest : public ArchiveTest {
protected:
    std::shared_ptr<ISqliteArchive> _archive = Archives::GetArchive<ISqliteArchive>("log.db");
    // Initialized from _archive, so it must stay declared after it.
    std::shared_ptr<IAsyncDBConnection> _db = _archive->EstablishAsync();
};

TEST_F(SqliteTest, RecordsComeBackAsTheyWent) {
    EXPECT_EQ(Finish(_db->CreateTableAsync<Fill>()), CreateTableResult::Created);
    const Fill first{1, "'; DROP TABLE Fill; --", Shape::Square, 1.5f, WallTime(1s)};
    const Fill second{.id = 2};
    EXPECT_EQ(Finish(_db->InsertAsync(first)), 1);
    // The given id is ignored: 1 would clash with first, yet the insert succeeds and takes the
    // next id, 2. InsertOrReplaceAsync keeps its id, so second then replaces that row. The results
    // are row counts.
    EXPECT_EQ(Finish(_db->InsertAsync(Fill{.id = 1, .key = "numbered afresh"})), 1);
    EXPECT_EQ(Finish(_db->InsertOrReplaceAsync(second)), 1);

    EXPECT_THAT(Finish(_db->TableAsync<Fill>().ToArrayAsync()), ElementsAre(first, second));
    // The alias ID still fills id, so column names match whatever their case; fields not selected
    // keep their defaults.
    EXPECT_THAT(Finish(_db->QueryAsync<Fill>("SELECT id AS ID FROM Fill WHERE key = ? AND value > ?", {first.key, 1})),
                ElementsAre(Fill{.id = 1}));
    // Times are stored as 100 ns ticks since year 1: the Unix epoch is 621,355,968,000,000,000 and
    // one second adds 10,000,000. The unset time of second reads as 0.
    EXPECT_THAT(Finish(_db->QueryScalarsAsync<std::int64_t>("SELECT time FROM Fill")),
                ElementsAre(621'355'968'010'000'000, 0));
    EXPECT_EQ(Finish(_db->DeleteAllAsync<Fill>()), 2);
    EXPECT_TRUE(Files::Exists(DataFolder() / "SQLite3/log.db"));
}

TEST_F(SqliteTest, AnOlderTableGainsTheMissingColumns) {
    Finish(_db->ExecuteAsync("CREATE TABLE Fill (Id integer PRIMARY KEY, key text)"));
    EXPECT_EQ(Finish(_db->ExecuteAsync("INSERT INTO Fill VALUES (?, ?)", {7, "old"})), 1);
    // The columns for shape, value and time are added, and the old row reads back with defaults in
    // them. The next automatic id follows 7, hence 8 below.
    EXPECT_EQ(Finish(_db->CreateTableAsync<Fill>()), CreateTableResult::Migrated);
    Finish(_db->InsertAsync(Fill{.value = 2}));
    EXPECT_THAT(Finish(_db->TableAsync<Fill>().ToArrayAsync()), ElementsAre(Fill{7, "old"}, Fill{.id = 8, .value = 2}));
}

TEST_F(SqliteTest, ErrorsFailTheTaskAndUndoATransaction) {
    Finish(_db->CreateTableAsync<Named>());
    // The third record repeats key "a". InsertAllAsync uses a transaction by default, so nothing
    // stays; passing false keeps the two rows before the clash.
    const std::vector<Named> clashing = {{"a"}, {"b"}, {"a"}};
    EXPECT_THROW(Finish(_db->InsertAllAsync(clashing)), DbError);
    EXPECT_THAT(Finish(_db->TableAsync<Named>().ToArrayAsync()), IsEmpty());
    EXPECT_THROW(Finish(_db->InsertAllAsync(clashing, false)), DbError);
    EXPECT_THAT(Finish(_db->TableAsync<Named>().ToArrayAsync()), SizeIs(2));

    EXPECT_THROW(Finish(_db->ExecuteAsync("NONSENSE")), DbError);
    // A file stands where its folder would be.
    Files::WriteAtomically(DataFolder() / "no", "");
    EXPECT_THROW(Finish(AsyncDBConnection(DataFolder() / "no/such.db").CreateTableAsync<Named>()), DbError);
}

TEST_F(SqliteTest, OnlyADamagedFileIsSetAsideAndMadeAnew) {
    Finish(_db->CreateTableAsync<Fill>());
    Finish(_db->InsertAllAsync(std::vector<Fill>(2000, Fill{.key = "several pages of these"})));
    const std::string sound = Files::Read(_archive->FilePath());
    constexpr size_t kPage = 4096;

    const std::map<std::string, std::string> files = {
        {"sound.db", sound},
        {"no_database.db", std::string(kPage, 'x')},
        {"cut.db", sound.substr(0, sound.size() / 2)},
        // Its table list is whole, so that creating the table would notice nothing.
        {"bad_page.db", sound.substr(0, sound.size() - kPage) + std::string(kPage, 'x')},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const bool isSound = bytes == sound;
        Files::WriteAtomically(DataFolder() / name, bytes);
        AsyncDBConnection db(DataFolder() / name);
        Finish(db.CreateTableAsync<Fill>());
        Finish(db.InsertAsync(Fill{}));

        // A sound file keeps its 2000 rows and gains one. A damaged one gives way to an empty
        // database holding just the new row, and its bytes move to the .damaged name.
        EXPECT_EQ(Finish(db.TableAsync<Fill>().ToArrayAsync()).size(), isSound ? 2001U : 1U);
        EXPECT_TRUE(Files::ReadIfExists(DataFolder() / (name + ".damaged")) ==
                    (isSound ? std::nullopt : std::optional(bytes)));
        EXPECT_THAT(Logged(), Contains(HasSubstr(name + " was set aside")).Times(isSound ? 0 : 1));
    }
}

/// A disk on which nothing can be renamed.
class FixedNames final : public FileSystem {
public:
    void Rename(const Path& from, const Path&) override {
        throw FileError("rename", from, std::make_error_code(std::errc::permission_denied));
    }
};

TEST_F(SqliteTest, ADamagedFileThatCannotBeSetAsideFailsWithDbError) {
    Files::WriteAtomically(DataFolder() / "fixed.db", std::string(4096, 'x'));
    // Installed after the file is written, since from here on a rename throws.
    Files::Use(std::make_shared<FixedNames>());
    AsyncDBConnection db(DataFolder() / "fixed.db");
    EXPECT_THROW(Finish(db.CreateTableAsync<Fill>()), DbError);
    EXPECT_THROW(Finish(db.InsertAsync(Fill{})), DbError);
}

/// A disk that makes no folder for a while, as one does that is full at the first launch.
class MakesNoFolder final : public FileSystem {
public:
    void CreateFolders(const Path& folder) override {
        if (failing) throw FileError("create", folder, std::make_error_code(std::errc::no_space_on_device));
        FileSystem::CreateFolders(folder);
    }

    std::atomic<bool> failing = true;
};

TEST_F(SqliteTest, ADatabaseWhoseFolderCouldNotBeMadeIsMadeByALaterStatement) {
    const auto disk = std::make_shared<MakesNoFolder>();
    Files::Use(disk);
    for (const Path& file : {DataFolder() / "SQLite3" / "events.db", DataFolder() / "Elsewhere" / "ads.db"}) {
        SCOPED_TRACE(file);
        disk->failing = true;
        // The archive adds .db to a name without it, so "events" gives the first path.
        const auto db = file.parent_path().filename() == "SQLite3"
                            ? Archives::GetArchive<ISqliteArchive>("events")->EstablishAsync()
                            : std::make_shared<AsyncDBConnection>(file);
        EXPECT_THROW(Finish(db->CreateTableAsync<Named>()), DbError);
        disk->failing = false;
        EXPECT_EQ(Finish(db->CreateTableAsync<Named>()), CreateTableResult::Created);
        EXPECT_TRUE(Files::Exists(file));
    }
}

TEST_F(SqliteTest, ConnectionsOutliveDisposeAndDelete) {
    _archive->Dispose();
    EXPECT_THAT([&] { _archive->EstablishAsync(); }, ThrowsWith("Archive is Disposed!"));
    Finish(_db->CreateTableAsync<Named>());

    Archives::DeleteArchive<ISqliteArchive>("log");
    // Created again, because deleting removed the file and the older connection makes a new one.
    EXPECT_EQ(Finish(_db->CreateTableAsync<Named>()), CreateTableResult::Created);
    EXPECT_TRUE(Files::Exists(_archive->FilePath()));
}

TEST_F(SqliteTest, ThreadedStatementsOfTwoConnectionsRunInOrder) {
    AsyncDBConnection other(_archive->FilePath());
    // Neither this task nor the inserts are waited for. The first insert goes through other and
    // needs the table made through _db, so order must hold across both connections: 20 batches of
    // 5 make 100.
    _db->CreateTableAsync<Fill>();
    for (int i = 0; i < 20; ++i) (i % 2 ? *_db : other).InsertAllAsync(std::vector<Fill>(5));
    EXPECT_THAT(Finish(other.QueryScalarsAsync<int>("SELECT COUNT(*) FROM Fill")), ElementsAre(100));
}

}  // namespace
}  // namespace vialto::nimbra
