// Main-thread cost of one tracked event: the analytics handler's report with a level
// number, to both services' PC clients, into the sinks' queue (the JSON line is made
// here; the writer thread appends and sends it). Once with the event log alone, once
// with the collector on a local studio server and the player's agreement.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "StudioServer.h"
#include "analytics/AnalyticsHandler_Korvane.h"
#include "analytics/AppsFlyerHandler.h"
#include "engine/core/Runtime.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopAttributionClient.h"
#include "platform/desktop/DesktopFacebookClient.h"

namespace {

namespace fs = std::filesystem;

struct BenchFolder {
    fs::path path;
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "railwright-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void trackedEvent(benchmark::State& state, bool collector) {
    BenchFolder folder;
    StudioServer server(RAILWRIGHT_STUDIO_SITE);
    DesktopAnalytics::Setup setup;
    setup.logFolder = folder.path;
    setup.outbox = folder.path / "outbox";
    if (collector) {
        if (server.start() < 0) {
            state.SkipWithError("no local studio server");
            return;
        }
        setup.collectorUrl = server.baseUrl() + "/collect";
        setup.consent = [] { return true; };
    }
    auto sinks = std::make_unique<DesktopAnalytics>(setup);
    DesktopFacebookClient facebook(*sinks, "", nullptr);
    DesktopAttributionClient attribution(*sinks);
    engine::Runtime runtime;
    engine::GameObject& hub = runtime.scene().createObject("PluginManager");
    auto& social = hub.addComponent<FacebookHandler_Korvane>(facebook, FacebookHandler_Korvane::Hub{});
    auto& analytics = hub.addComponent<AnalyticsHandler_Korvane>();
    hub.addComponent<AppsFlyerHandler>(attribution);
    social.Initialize();
    int level = 1;
    std::size_t sinceFlush = 0;
    for (auto _ : state) {
        analytics.SetReachedPage(AnalyticsHandler_Korvane::Page::Level_Completed, level);
        level = level % 50 + 1;
        // A game sends a few events a minute; let the writer keep up so that the
        // figure is the main thread's cost, not a full queue's refusal.
        if (++sinceFlush == 2000) {
            state.PauseTiming();
            sinks->flush();
            sinceFlush = 0;
            state.ResumeTiming();
        }
    }
    state.counters["lost"] = static_cast<double>(sinks->lost());
    sinks.reset();
}

void BM_TrackedEvent_LogOnly(benchmark::State& state) { trackedEvent(state, false); }
void BM_TrackedEvent_LogAndCollector(benchmark::State& state) { trackedEvent(state, true); }

BENCHMARK(BM_TrackedEvent_LogOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrackedEvent_LogAndCollector)->Unit(benchmark::kMicrosecond);

}  // namespace
