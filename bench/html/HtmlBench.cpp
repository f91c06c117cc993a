#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "StudioServer.h"
#include "engine/core/Runtime.h"
#include "engine/html/HtmlDocument.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/DesktopNativeSide.h"
#include "platform/desktop/ProcessLauncher.h"

namespace {

using Clock = std::chrono::steady_clock;

struct NoLauncher : ProcessLauncher {
    bool available(const std::string&) const override { return false; }
    bool launch(const std::vector<std::string>&) override { return false; }
};

std::string samplePage() {
    std::ifstream in(std::string(RAILWRIGHT_STUDIO_SITE) + "/files/exit.html", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The exit page of the sample site read, laid out 800 CSS pixels wide and drawn.
void BM_ExitPageReadLayOutAndDraw(benchmark::State& state) {
    const std::string page = samplePage();
    for (auto _ : state) {
        std::string error;
        auto document = engine::html::HtmlDocument::parse(page, "http://127.0.0.1/files/exit.html", 1.5f, {}, error);
        document->layout(800.0f);
        benchmark::DoNotOptimize(document->paints().size());
    }
}
BENCHMARK(BM_ExitPageReadLayOutAndDraw)->Unit(benchmark::kMillisecond);

// From the game asking for the exit page (shown at once, so it waits for the page)
// to the first frame that draws it, against the studio server on 127.0.0.1: the
// fetch, the reading, the layout, the first draw list. Real time, frames every 1 ms.
void BM_ExitPageRequestToFirstDrawnFrame(benchmark::State& state) {
    StudioServer server{RAILWRIGHT_STUDIO_SITE};
    if (server.start() <= 0) {
        state.SkipWithError("no server");
        return;
    }
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
        NoLauncher launcher;
        engine::net::HttpClient http({}, [&runtime](std::function<void()> w) { runtime.post(std::move(w)); });
        DesktopNativeSide::Setup setup;
        setup.http = [&http] { return &http; };
        DesktopNativeSide native(runtime, launcher, [](const std::string&, const std::string&, const std::string&) {},
                                 setup);
        native.showWebView(server.baseUrl() + "/files/exit.html", "PluginManager");
        native.showWebView();
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!native.exitPage().timeToFirstDraw() && Clock::now() < end) {
            engine::UiDrawList list;
            ui.buildDrawList(list);
            runtime.tick(0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!native.exitPage().timeToFirstDraw()) {
            state.SkipWithError("the page was never drawn");
            break;
        }
        state.SetIterationTime(native.exitPage().timeToFirstDraw()->count());
    }
    server.stop();
}
BENCHMARK(BM_ExitPageRequestToFirstDrawnFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
