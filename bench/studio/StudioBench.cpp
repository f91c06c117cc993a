#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "StudioServer.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "platform/desktop/DesktopStudioPlatform.h"
#include "scenes/StartScene.h"
#include "services/GameData.h"

namespace {

using Clock = std::chrono::steady_clock;

// Resident and peak resident memory of the process, in KiB.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

// The start scene in real time until it hands over to "BaseScene", offline (no
// client) or against the studio server on 127.0.0.1.
double startUpSeconds(StudioServer* server) {
    engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    runtime.setPreferences(&prefs);
    DesktopStudioPlatform desktop;
    StudioStart start;
    if (server) {
        start.settings.pointAt(server->baseUrl());
        desktop.connect(std::make_unique<engine::net::HttpClient>(
                            engine::net::HttpLimits{}, [&runtime](std::function<void()> w) { runtime.post(std::move(w)); }),
                        start.settings.probeUrl);
    }
    bool based = false;
    registerStartScene(runtime.sceneRegistry(), desktop, start);
    runtime.sceneRegistry().add("BaseScene", [&based](engine::SceneBuild&) { based = true; });
    const auto began = Clock::now();
    auto last = began;
    runtime.loadScene("PluginManager");
    while (!based && Clock::now() - began < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        const auto now = Clock::now();
        runtime.tick(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    desktop.disconnect();
    return std::chrono::duration<double>(Clock::now() - began).count();
}

void BM_StartUpToBaseSceneOffline(benchmark::State& state) {
    for (auto _ : state) state.SetIterationTime(startUpSeconds(nullptr));
}
BENCHMARK(BM_StartUpToBaseSceneOffline)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUpToBaseSceneOnline(benchmark::State& state) {
    StudioServer server(RAILWRIGHT_STUDIO_SITE);
    server.start();
    for (auto _ : state) state.SetIterationTime(startUpSeconds(&server));
}
BENCHMARK(BM_StartUpToBaseSceneOnline)->UseManualTime()->Unit(benchmark::kMillisecond);

// The HTTP layer: the client with its thread and pool, then batches of 64 document
// requests to the local server. Counters: resident memory the client added when made
// ("client_kb") and after all the batches ("after_kb").
void BM_HttpDocuments(benchmark::State& state) {
    StudioServer server(RAILWRIGHT_STUDIO_SITE);
    server.start();
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
    const long before = statusKb("VmRSS:");
    engine::net::HttpClient client({}, [&](std::function<void()> w) {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(w));
    });
    const long made = statusKb("VmRSS:");
    for (auto _ : state) {
        int answered = 0;
        for (int i = 0; i < 64; ++i)
            client.get(server.baseUrl() + "/config/CommonData.json", engine::net::BodyKind::Document,
                       [&answered](engine::net::HttpResult r) { answered += r.ok(); });
        while (answered < 64) {
            std::vector<std::function<void()>> now;
            {
                std::lock_guard lock(mutex);
                now.swap(queue);
            }
            for (auto& w : now) w();
            std::this_thread::yield();
        }
    }
    state.counters["client_kb"] = static_cast<double>(made - before);
    state.counters["after_kb"] = static_cast<double>(statusKb("VmRSS:") - before);
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_HttpDocuments)->Unit(benchmark::kMillisecond);

// The game data reader on a mebibyte of garbage: random bytes, and random bytes behind
// a valid header and the start of the record. Counter: the process's peak resident
// memory growth while reading ("peak_growth_kb").
void BM_GameDataReaderGarbage(benchmark::State& state) {
    std::mt19937 random(7);
    std::string bytes(1 << 20, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    if (state.range(0) == 1) {
        const std::string start = gamedata::writeBinary(GameData{true, std::vector<std::string>{"a"}, 1});
        bytes.replace(0, start.size() - 12, start.substr(0, start.size() - 12));
    }
    const long peak = statusKb("VmHWM:");
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(gamedata::readBinary(bytes, error));
    }
    state.counters["peak_growth_kb"] = static_cast<double>(statusKb("VmHWM:") - peak);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}
BENCHMARK(BM_GameDataReaderGarbage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
