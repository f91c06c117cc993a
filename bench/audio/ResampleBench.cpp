// A clip is converted to the output format the first time it plays at a pitch, on
// the main thread; this measures that one-off cost for the game's longest clips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Resample.h"
#include "engine/audio/SilentAudioDevice.h"

namespace {

engine::AudioClipPtr tone(double seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(9000 * std::sin(0.05 * i));
    return std::make_shared<engine::AudioClip>("tone", 44100, 1, std::move(s));
}

// The 16 s music loop at normal pitch.
void BM_ConvertMusicLoop(benchmark::State& state) {
    auto clip = tone(16.0);
    for (auto _ : state) benchmark::DoNotOptimize(engine::resampleClip(*clip, 1.0f, 44100, 2));
}
BENCHMARK(BM_ConvertMusicLoop)->Unit(benchmark::kMillisecond);

// The 2 s idle loop stretched to 10 s at pitch 0.2.
void BM_ConvertIdleAtLowPitch(benchmark::State& state) {
    auto clip = tone(2.0);
    for (auto _ : state) benchmark::DoNotOptimize(engine::resampleClip(*clip, 0.2f, 44100, 2));
}
BENCHMARK(BM_ConvertIdleAtLowPitch)->Unit(benchmark::kMillisecond);

// A frame's worth of bookkeeping on the silent device with a dozen sounds going.
void BM_SilentDeviceFrame(benchmark::State& state) {
    engine::SilentAudioDevice device;
    auto clip = tone(1.0);
    engine::VoiceSettings loop;
    loop.loop = true;
    for (int i = 0; i < 12; ++i) device.play(clip, loop);
    engine::VoiceSettings shot;
    shot.oneShot = true;
    for (auto _ : state) {
        device.play(clip, shot);
        device.update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_SilentDeviceFrame);

}  // namespace
