// A long run: the driver plays level after level, ads and all, and the game's memory and cost per level are sampled
// on the way. It is a measurement, not a test: it fails only if the game can't be played on.
//
//   build/release/vialto-endurance
// VIALTO_LEVELS (1000) sets the last level, and VIALTO_SAMPLE_FROM (100) the level that growth is counted from.
// VIALTO_FIRST_LEVEL (1) starts a player who has won every level below it and has no history: a short run from there
// tells what a late level costs by itself from what the history of a long run adds to it.
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/level_test.hpp"

namespace vialto::test {
namespace {

constexpr int kDefaultLevels = 1000;
constexpr int kDefaultBaseLevel = 100;
/// Levels on each side of a sampled one over which its cost is averaged, since levels differ in size.
constexpr int kCostWindow = 10;
constexpr double kGrowthBound = 5;
/// A late level costs what an early one did, give or take what the levels themselves differ by.
constexpr double kCostBound = 1.25;

int Setting(const char* variable, int fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::atoi(value) : fallback;
}

/// What the game's process holds and has spent so far.
struct Sample {
    double rss = 0;
    double cpu = 0;
    double wall = 0;
    double virtualTime = 0;
};

double ResidentMegabytes(pid_t process) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

double CpuSeconds(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which may hold spaces, begin with the state.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index == 14 || index == 15) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

class ThousandLevels : public LevelTest {
protected:
    Sample Take() const {
        return {.rss = ResidentMegabytes(ProcessId()),
                .cpu = CpuSeconds(ProcessId()),
                .wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
                .virtualTime = Seen().value("time", 0.0)};
    }
};

/// Cost of the levels between two samples.
struct Cost {
    double cpuALevel = 0;
    double wallALevel = 0;
    /// Milliseconds of CPU a second of play, which doesn't depend on how long a level takes.
    double cpuASecond = 0;

    Cost(const Sample& from, const Sample& to, int levels)
        : cpuALevel((to.cpu - from.cpu) / levels),
          wallALevel((to.wall - from.wall) / levels),
          cpuASecond(1000 * (to.cpu - from.cpu) / std::max(to.virtualTime - from.virtualTime, 1e-9)) {}

    std::string Text() const {
        return fmt::format("{:.3f} s of the game's CPU a level, {:.3f} s wall a level, {:.2f} ms CPU a second of play",
                           cpuALevel, wallALevel, cpuASecond);
    }
};

const char* Verdict(bool kept) {
    return kept ? "ok" : "MISSED";
}

TEST_F(ThousandLevels, MemoryAndCostHoldSteady) {
    const int last = Setting("VIALTO_LEVELS", kDefaultLevels);
    const int first = Setting("VIALTO_FIRST_LEVEL", 1);
    const int base = std::max(Setting("VIALTO_SAMPLE_FROM", kDefaultBaseLevel), first);
    std::map<int, Sample> samples;
    if (first > 1) WriteProfile(first);
    Launch();
    for (ReachBoard(); Seen().at("level") <= last; ReachBoard()) {
        const int level = Seen().at("level");
        if (!samples.contains(level)) {
            samples[level] = Take();
            if (level % 50 == 0 || level == base) {
                fmt::print("level {:4}: {:6.1f} MB resident, {:.1f} s of the game's CPU, {:.0f} s of play\n", level,
                           samples[level].rss, samples[level].cpu, samples[level].virtualTime);
                std::fflush(stdout);
            }
        }
        WinLevel();
    }
    ReachBoard();
    samples[last + 1] = Take();

    const auto around = [&](int level) {
        const int from = std::max(first, level - kCostWindow);
        const int to = std::min(last + 1, level + kCostWindow);
        return Cost(samples.at(from), samples.at(to), to - from);
    };
    ASSERT_TRUE(samples.contains(base) && samples.contains(last));
    const double growth = samples[last].rss - samples[base].rss;
    fmt::print("memory: {:.1f} MB at level {}, {:.1f} MB at level {}: {:+.1f} MB (under +{} MB) {}\n",
               samples[base].rss, base, samples[last].rss, last, growth, kGrowthBound, Verdict(growth < kGrowthBound));
    const Cost early = around(base);
    const Cost late = around(last);
    fmt::print("around level {}: {}\n", base, early.Text());
    fmt::print("around level {}: {}\n", last, late.Text());
    const double ratio = late.cpuASecond / std::max(early.cpuASecond, 1e-9);
    fmt::print("level {} against level {}: {:.2f} × the CPU a second of play (at most {}) {}\n", last, base, ratio,
               kCostBound, Verdict(ratio <= kCostBound));
}

}  // namespace
}  // namespace vialto::test
