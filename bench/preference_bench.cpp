// What a changed preference costs the main thread, against the usual alternative: an upsert into SQLite in WAL mode.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/clock.hpp"
#include "base/workers.hpp"
#include "framework/archive/preference_archive.hpp"
#include "framework/archive/sqlite_database.hpp"

namespace vialto::nimbra {
namespace {

constexpr int kKeyCount = 32;

/// A folder for one run, with the keys of a player's profile.
struct Workbench {
    Workbench() {
        std::string pattern = std::filesystem::temp_directory_path() / "vialto-bench-XXXXXX";
        folder = mkdtemp(pattern.data());
        for (int i = 0; i < kKeyCount; ++i) keys.push_back("key_user_value_" + std::to_string(i));
    }
    ~Workbench() {
        Workers::Settle();
        std::filesystem::remove_all(folder);
    }

    Path folder;
    std::vector<std::string> keys;
};

PreferenceArchive OpenPreferences(const Workbench& bench) {
    PreferenceArchive archive(
        {ArchiveKind::Preference, "user", bench.folder / "user.prefs", bench.folder / "user.tmp"});
    archive.LoadingOnBackground();
    archive.PostLoading();
    return archive;
}

/// Changes in quick succession, most of which join a batch that is already queued.
void PreferenceChange(benchmark::State& state) {
    const Workbench bench;
    PreferenceArchive archive = OpenPreferences(bench);
    int value = 0;
    for (auto _ : state) {
        ++value;
        archive.SetInt(bench.keys[value % kKeyCount], value);
    }
}
BENCHMARK(PreferenceChange)->UseRealTime();

/// The worst case: every change finds the writer asleep and has to start a batch.
void PreferenceChangeAfterRest(benchmark::State& state) {
    const Workbench bench;
    PreferenceArchive archive = OpenPreferences(bench);
    int value = 0;
    for (auto _ : state) {
        ++value;
        const Seconds start = Clock::RealTime();
        archive.SetInt(bench.keys[value % kKeyCount], value);
        state.SetIterationTime((Clock::RealTime() - start).count());
        Workers::Settle();
    }
}
BENCHMARK(PreferenceChangeAfterRest)->UseManualTime()->Iterations(500);

void SqliteUpsert(benchmark::State& state, const std::string& synchronous) {
    const Workbench bench;
    SqliteDatabase database(bench.folder / "user.db");
    database.Query("PRAGMA journal_mode = WAL");
    database.Query("PRAGMA synchronous = " + synchronous);
    database.Execute("CREATE TABLE preference (key text PRIMARY KEY, value integer)");
    const std::string upsert = "INSERT INTO preference VALUES (?, ?) ON CONFLICT DO UPDATE SET value = excluded.value";
    int value = 0;
    for (auto _ : state) {
        ++value;
        database.Execute(upsert, {bench.keys[value % kKeyCount], value});
    }
}
BENCHMARK_CAPTURE(SqliteUpsert, synced, "FULL")->UseRealTime();
BENCHMARK_CAPTURE(SqliteUpsert, unsynced, "NORMAL")->UseRealTime();

}  // namespace
}  // namespace vialto::nimbra
