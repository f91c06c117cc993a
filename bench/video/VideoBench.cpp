// The promotion video panel's cost: decoding one frame of a clip and scaling it to the
// panel's board (302 x 170), from clips of the sample's size and larger; and the memory
// a player with the panel's clip open holds (resident memory before and after, KiB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClipEncoder.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

namespace {

constexpr int kBoardWidth = 302, kBoardHeight = 170;

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return 0;
}

std::filesystem::path clip(int width, int height) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("railwright-bench-" + std::to_string(width) + "x" + std::to_string(height) + ".mp4");
    if (!std::filesystem::exists(file)) {
        std::string error;
        if (!encodeClip(file, {width, height, 15, 45}, error)) throw std::runtime_error(error);
    }
    return file;
}

// One frame decoded and scaled to the board, as the panel does each frame time.
void BM_DecodeFrameAtPanelSize(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    auto decoder = engine::VideoDecoder::open(clip(width, height), {}, error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    decoder->setOutputSize(kBoardWidth, kBoardHeight);
    engine::Picture frame;
    double at = 0.0;
    for (auto _ : state) {
        if (!decoder->nextFrame(frame, at, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " to board");
}
BENCHMARK(BM_DecodeFrameAtPanelSize)->Args({320, 180})->Args({640, 360})->Args({1280, 720})->Unit(benchmark::kMicrosecond);

// The panel open: a player with its decoder and texture, playing through the clip.
// Counters: resident memory the open player added, and the peak of the process.
void BM_PanelOpenMemory(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto file = clip(width, height);
    long added = 0;
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::GameObject& board = runtime.createObject("Board");
        auto& image = board.addComponent<engine::Image>();
        auto& player = board.addComponent<engine::VideoPlayer>();
        player.file = file;
        player.target = &image;
        player.outputWidth = kBoardWidth;
        player.outputHeight = kBoardHeight;
        const long before = statusKb("VmRSS:");
        if (!player.prepare()) {
            state.SkipWithError("the clip does not play");
            return;
        }
        player.play();
        for (int i = 0; i < 90; ++i) player.advance(1.0 / 15.0);
        added = statusKb("VmRSS:") - before;
        benchmark::DoNotOptimize(player.framesShown());
    }
    state.counters["added_KiB"] = static_cast<double>(added);
    state.counters["peak_KiB"] = static_cast<double>(statusKb("VmHWM:"));
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_PanelOpenMemory)->Args({320, 180})->Args({1280, 720})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
