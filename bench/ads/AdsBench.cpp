// What ad loading costs the main thread. The house network reads and decodes its
// picture on a worker thread: the main thread pays only for the call that starts it
// and, when the ad is shown, for handing the pixels to the interface and building
// the panel. The decode itself is timed too, as what a frame would pay without the
// worker.
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/HouseAdNetwork.h"

namespace {

constexpr int kSide = 2048;

// A promotion picture of kSide x kSide (binary PPM, which the decoder reads like a JPEG).
std::string picture() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "railwright-ads-bench.ppm";
        std::ofstream out(p, std::ios::binary);
        out << "P6\n" << kSide << ' ' << kSide << "\n255\n";
        std::string row(static_cast<std::size_t>(kSide) * 3, '\0');
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide * 3; ++x) row[static_cast<std::size_t>(x)] = static_cast<char>((x + y) & 0xff);
            out.write(row.data(), static_cast<std::streamsize>(row.size()));
        }
        return p.string();
    }();
    return path;
}

struct Ready : AdNetwork::Listener {
    std::atomic<bool> ready{false};
    void onInterstitialReady() override { ready = true; }
    void onInterstitialLoadFailed(const std::string&) override { ready = true; }
    void onInterstitialOpened() override {}
    void onInterstitialClosed() override {}
    void onInterstitialShowFailed(const std::string&) override {}
    void onRewardedOpened() override {}
    void onRewardedClosed() override {}
    void onRewardedGranted(const std::string&) override {}
    void onRewardedShowFailed(const std::string&) override {}
    void onRewardedAvailabilityChanged(bool) override {}
};

struct Network {
    engine::Runtime runtime;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    HouseAdNetwork network{runtime, [] { return std::optional<HouseAd>(HouseAd{"Harbour Shunter", picture(), {}}); }};
    std::shared_ptr<Ready> listener = std::make_shared<Ready>();
    Network() { network.initialize("bench", listener); }
    void awaitReady() {
        while (!listener->ready) std::this_thread::sleep_for(std::chrono::microseconds(200));
        listener->ready = false;
    }
};

// The main thread's part of a load: the call returns before the picture is read.
void BM_LoadInterstitialOnTheMainThread(benchmark::State& state) {
    Network n;
    for (auto _ : state) {
        n.network.loadInterstitial();
        state.PauseTiming();
        n.awaitReady();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadInterstitialOnTheMainThread)->Unit(benchmark::kMicrosecond);

// Showing a loaded ad: its pixels handed to the interface, the panel built, then closed.
void BM_ShowInterstitialOnTheMainThread(benchmark::State& state) {
    Network n;
    for (auto _ : state) {
        state.PauseTiming();
        n.network.loadInterstitial();
        n.awaitReady();
        state.ResumeTiming();
        n.network.showInterstitial();
        state.PauseTiming();
        n.runtime.find(HouseAdPanel::kCloseButton, true)->getComponent<engine::Button>()->onClick().invoke();
        n.runtime.tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowInterstitialOnTheMainThread)->Unit(benchmark::kMicrosecond);

// The decode the worker does: what one frame would cost if it ran on the main thread.
void BM_DecodePictureOnTheWorker(benchmark::State& state) {
    const std::string path = picture();
    for (auto _ : state) {
        int w = 0, h = 0, c = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &c, 4);
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
}
BENCHMARK(BM_DecodePictureOnTheWorker)->Unit(benchmark::kMillisecond);

}  // namespace
