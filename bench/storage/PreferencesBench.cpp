// Main-thread cost of the preferences store (reads, a frame of writes with its
// hand-off) and the storage thread's cost of committing one frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SqlitePreferences.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "railwright-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A store holding what a well-played game holds: the star keys of 50 levels,
// the train keys and the coin balance.
void fillLikeAGame(engine::SqlitePreferences& p) {
    for (int level = 1; level <= 50; ++level) p.setInt("StarsGainedInEachLevel" + std::to_string(level), 3);
    for (int train = 1; train <= 10; ++train) {
        p.setInt("t" + std::to_string(train), 1);
        p.setInt("v_" + std::to_string(train), 4);
    }
    p.setInt("CoinsAvalaibleInGame", 125000);
    p.setString("UnlockedTrainString", "1111100000");
    p.setFloat("PlayGameServicesHighScore", 50000.0f);
    p.flush();
}

void BM_ReadInt(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences p(folder.path());
    fillLikeAGame(p);
    const std::string key = "CoinsAvalaibleInGame";
    for (auto _ : state) benchmark::DoNotOptimize(p.getInt(key));
}
BENCHMARK(BM_ReadInt);

// Game code often passes a literal; the longer key names do not fit the small
// string buffer, so this includes building the key.
void BM_ReadIntLiteralKey(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences p(folder.path());
    fillLikeAGame(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.getInt("StarsGainedInEachLevel42"));
}
BENCHMARK(BM_ReadIntLiteralKey);

void BM_ReadString(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences p(folder.path());
    fillLikeAGame(p);
    const std::string key = "UnlockedTrainString";
    for (auto _ : state) benchmark::DoNotOptimize(p.getString(key));
}
BENCHMARK(BM_ReadString);

// One frame on the main thread: 100 writes, then the end-of-frame hand-off.
// The storage thread writes concurrently, as in the game.
void BM_HundredWritesAndHandOff(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences p(folder.path());
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("StarsGainedInEachLevel" + std::to_string(i));
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) p.setInt(key, frame);
        p.commit();
    }
    p.flush();  // after the timed loop
}
BENCHMARK(BM_HundredWritesAndHandOff)->Unit(benchmark::kMicrosecond);

// The storage thread committing one 100-key frame (one transaction, WAL,
// synchronous FULL), timed from the hand-off until it is on disk.
void BM_StorageThreadCommit100(benchmark::State& state) {
    BenchFolder folder;
    engine::SqlitePreferences p(folder.path());
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("StarsGainedInEachLevel" + std::to_string(i));
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) p.setInt(key, frame);
        const auto start = std::chrono::steady_clock::now();
        p.commit();
        p.waitForWriter();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StorageThreadCommit100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
