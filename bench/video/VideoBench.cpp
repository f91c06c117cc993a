// The promotion video panel's cost: decoding one frame of a clip and scaling it to the
// panel's board (302 x 170), from clips of the sample's size and larger; the memory
// a player with the panel's clip open holds (heap in use while it plays, KiB); and the
// cost of turning its sound on (the track decoded to a clip once, and what it holds).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ClipEncoder.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSound.h"

namespace {

constexpr int kBoardWidth = 302, kBoardHeight = 170;

// Heap bytes in use (small blocks and mapped ones).
double heapKb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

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
// Counters: heap the open player holds (decoder, frame buffers, the board's texture),
// and the peak resident memory of the process.
void BM_PanelOpenMemory(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const auto file = clip(width, height);
    double added = 0.0;
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::GameObject& board = runtime.createObject("Board");
        auto& image = board.addComponent<engine::Image>();
        auto& player = board.addComponent<engine::VideoPlayer>();
        player.file = file;
        player.target = &image;
        player.outputWidth = kBoardWidth;
        player.outputHeight = kBoardHeight;
        const double before = heapKb();
        if (!player.prepare()) {
            state.SkipWithError("the clip does not play");
            return;
        }
        player.play();
        for (int i = 0; i < 90; ++i) player.advance(1.0 / 15.0);
        added = heapKb() - before;
        benchmark::DoNotOptimize(player.framesShown());
    }
    state.counters["held_KiB"] = added;
    state.counters["peak_KiB"] = static_cast<double>(statusKb("VmHWM:"));
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_PanelOpenMemory)->Args({320, 180})->Args({1280, 720})->Iterations(3)->Unit(benchmark::kMillisecond);

// The sound switched on: a clip's AAC track of `seconds` decoded and resampled to the
// 16-bit stereo clip the player plays, and the bytes that clip holds.
void BM_DecodeSoundTrack(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    const auto file = std::filesystem::temp_directory_path() /
                      ("railwright-bench-tone-" + std::to_string(seconds) + "s.mp4");
    std::string error;
    if (!std::filesystem::exists(file) && !encodeClip(file, {160, 90, 15, 15 * seconds, 440}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const engine::AudioClipLoad load = engine::decodeVideoSound(file, {});
        if (!load.clip) {
            state.SkipWithError(load.error.c_str());
            return;
        }
        bytes = load.clip->samples().size() * sizeof(std::int16_t);
    }
    state.counters["clip_KiB"] = static_cast<double>(bytes) / 1024.0;
    state.SetLabel(std::to_string(seconds) + " s track");
}
BENCHMARK(BM_DecodeSoundTrack)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
