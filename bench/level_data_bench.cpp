#include <benchmark/benchmark.h>

#include "game/data/game_assets.hpp"

namespace vialto::game {
namespace {

/// Reads every level list and both catalogs, as each launch does. The budget is 20 ms.
void LoadGameAssets(benchmark::State& state) {
    for (auto _ : state) {
        GameAssets assets = GameAssets::Load();
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(LoadGameAssets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vialto::game
