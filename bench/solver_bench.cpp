/*
 * Times the solver on each normal level separately and reports the spread as counters, since one
 * average would hide the slow levels. The levels are read once before the timed loop, and one
 * unsolved level ends the run with an error.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/levels/level_file.hpp"
#include "game/levels/level_parser.hpp"
#include "game/solver/solver.hpp"

namespace vialto::game {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// The hint should answer within 50 ms on 99 % of the levels.
void SolveEveryNormalLevel(benchmark::State& state) {
    const auto levels = ReadNormalLevels(Files::ProgramFolder() / "assets/levels/normal.tsv");
    std::vector<double> times;
    for ([[maybe_unused]] auto round : state) {
        for (const NormalLevel& level : levels) {
            std::vector<std::string> tubes;
            tubes.reserve(level.bottles.size());
            for (const BottleData& bottle : level.bottles) tubes.push_back(LevelParser::ToLetters(bottle));

            // The conversion to letters stays off the clock, while building the solver's state
            // counts.
            const auto start = std::chrono::steady_clock::now();
            const auto path = Solve(SolverState::Of(level.bottleHeight, tubes));
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start).count());
            if (!path || path->empty()) return state.SkipWithError("A level was not solved.");
        }
    }
    std::ranges::sort(times);
    state.counters["median_ms"] = times[times.size() / 2];
    // Multiplying before dividing keeps the integer index exact: 200 samples give index 198, the
    // 199th fastest.
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
    state.counters["slowest_ms"] = times.back();
}
BENCHMARK(SolveEveryNormalLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vialto::game
