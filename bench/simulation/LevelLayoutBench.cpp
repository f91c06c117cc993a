#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TrainTestSupport.h"
#include "engine/storage/Resources.h"
#include "simulation/LevelWorldBuilder.h"

namespace {

// Reading a shipped layout with every check of its trackside devices (level 1 has
// none, level 40 two switches and two signals).
void BM_ParseLevelLayout(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::ifstream in(std::filesystem::path(RAILWRIGHT_ASSET_DIR) / "levels" / levelLayoutFile(level));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (text.empty() || !parseLevelLayout(text, "bench.json", error)) {
        state.SkipWithError(("no layout for the level " + error).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(parseLevelLayout(text, "bench.json", error));
}
BENCHMARK(BM_ParseLevelLayout)->ArgName("level")->Arg(1)->Arg(40)->Unit(benchmark::kMicrosecond);

// Laying a level's world (track, switches, volumes, signals, crossings, platforms)
// into a scene with physics: what activating a level object costs.
void BM_BuildLevelWorld(benchmark::State& state) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    std::string error;
    const auto layout = loadLevelLayout(resources, static_cast<int>(state.range(0)), error);
    if (!layout) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        TrainWorld w;
        LevelWorldBuilder::build(w.runtime.createObject("Level"), *layout);
        w.runtime.tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_BuildLevelWorld)->ArgName("level")->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
