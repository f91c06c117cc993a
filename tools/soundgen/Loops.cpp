// The train's running sounds. Each is a seamless loop: rhythmic parts are laid into
// the loop with wrap-around, steady tones are whole numbers of cycles taken once the
// filters have settled, and noise beds are cross-faded over the loop point.
#include <cmath>

#include "Clips.h"

namespace soundgen {
namespace {

// A periodic tone source rendered for two loop lengths through `shape`; the second
// copy is exactly periodic once the filter has forgotten its start.
template <typename Shape>
Buffer settledPeriod(std::size_t loop, Shape shape) {
    Buffer twice(loop * 2);
    for (std::size_t i = 0; i < twice.size(); ++i) twice[i] = shape(i % loop);
    return Buffer(twice.begin() + static_cast<std::ptrdiff_t>(loop), twice.end());
}

// Noise bed of `loop` samples, joined over the loop point with a 0.25 s fade.
template <typename Source>
Buffer noiseBed(std::size_t loop, Source source) {
    std::size_t fade = samplesFor(0.25);
    Buffer longer(loop + fade);
    for (float& v : longer) v = source();
    return crossfadeLoop(longer, loop, fade);
}

// A wheel crossing a rail joint: a metallic tick over a dull thump.
Buffer clack(Noise& noise, double brightness, double weight) {
    Buffer b(samplesFor(0.25));
    Biquad tick;
    tick.bandPass(1700.0 * brightness, 3.0);
    Phase thump;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        float hi = tick.process(noise.white()) * attackDecay(t, 0.0005, 0.014);
        float lo = sine(thump.step(85.0 * (1.0 + 0.6 * std::exp(-t / 0.01)))) * attackDecay(t, 0.001, 0.045);
        b[i] = static_cast<float>(1.6 * hi + weight * lo);
    }
    return b;
}

void add(Buffer& into, const Buffer& part, float gain) {
    for (std::size_t i = 0; i < into.size() && i < part.size(); ++i) into[i] += part[i] * gain;
}

// One running loop: joints every `jointPeriod` seconds (a pair per bogie), the engine
// hum at `humHz`, the rail roar and the wind.
Buffer running(std::uint64_t seed, double loopSeconds, double jointPeriod, double pairGap, double humHz, float roarGain,
               float windGain) {
    const std::size_t loop = samplesFor(loopSeconds);
    Noise noise(seed);
    Buffer b(loop, 0.0f);
    int joints = static_cast<int>(std::lround(loopSeconds / jointPeriod));
    for (int k = 0; k < joints; ++k) {
        double at = k * jointPeriod + 0.05;
        float accent = (k % 2 == 0) ? 1.0f : 0.85f;
        mixWrapped(b, clack(noise, 1.0 + 0.05 * (k % 3), 0.9), samplesFor(at), 0.55f * accent);
        mixWrapped(b, clack(noise, 1.08, 0.7), samplesFor(at + pairGap), 0.45f * accent);
    }
    Biquad humFilter;
    humFilter.lowPass(humHz * 5.0, 0.9);
    add(b,
        settledPeriod(loop,
                      [&](std::size_t i) {
                          double t = timeOf(i);
                          double p1 = std::fmod(t * humHz, 1.0), p2 = std::fmod(t * humHz * 2.0, 1.0);
                          double swell = 0.85 + 0.15 * std::sin(2.0 * kPi * t / loopSeconds * 2.0);
                          return humFilter.process(
                              static_cast<float>(swell * (saw(p1, humHz / kRate) + 0.5 * sine(p2))));
                      }),
        0.35f);
    Biquad roar;
    roar.lowPass(260.0, 0.8);
    add(b, noiseBed(loop, [&] { return roar.process(noise.brown()); }), roarGain);
    Biquad wind;
    wind.bandPass(1300.0, 0.6);
    add(b, noiseBed(loop, [&] { return wind.process(noise.pink()); }), windGain);
    return b;
}

}  // namespace

Buffer trainIdle() {
    // Played at a fifth of its speed by the game, so everything here runs five times
    // fast: 40 firings a second become a lazy diesel idle of 8.
    const double loopSeconds = 2.0;
    const std::size_t loop = samplesFor(loopSeconds);
    const int firings = 80;
    Noise noise(31);
    Buffer b(loop, 0.0f);
    for (int k = 0; k < firings; ++k) {
        Buffer pulse(samplesFor(0.03));
        Biquad body;
        body.lowPass(1400.0, 1.5);
        Phase p;
        float accent = (k % 4 == 0) ? 1.0f : 0.65f + 0.1f * static_cast<float>(k % 3);
        for (std::size_t i = 0; i < pulse.size(); ++i) {
            double t = timeOf(i);
            float thump = sine(p.step(260.0)) * attackDecay(t, 0.0005, 0.006);
            float chuff = body.process(noise.white()) * attackDecay(t, 0.0003, 0.003);
            pulse[i] = (thump + 0.8f * chuff) * accent;
        }
        mixWrapped(b, pulse, static_cast<std::size_t>(std::lround(static_cast<double>(k) * loop / firings)), 0.7f);
    }
    Biquad humFilter;
    humFilter.lowPass(900.0, 0.7);
    add(b,
        settledPeriod(loop,
                      [&](std::size_t i) {
                          double p = std::fmod(timeOf(i) * 200.0, 1.0);
                          return humFilter.process(saw(p, 200.0 / kRate));
                      }),
        0.18f);
    Biquad rumble;
    rumble.lowPass(700.0, 0.7);
    add(b, noiseBed(loop, [&] { return rumble.process(noise.brown()); }), 0.25f);
    return b;
}

Buffer trainSlow() { return running(41, 4.0, 1.0, 0.17, 50.0, 0.5f, 0.08f); }

Buffer trainFast() { return running(42, 4.0, 0.5, 0.085, 75.0, 0.8f, 0.3f); }

Buffer trainCrowd() {
    // A platform full of people: voiced syllables through shifting vowel formants,
    // a dozen voices at a time, over a soft bed of station hubbub.
    const double loopSeconds = 6.0;
    const std::size_t loop = samplesFor(loopSeconds);
    Noise noise(51);
    Buffer b(loop, 0.0f);
    const double vowels[][2] = {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {440, 1020}, {660, 1720}};
    for (int voice = 0; voice < 12; ++voice) {
        double pitch = 95.0 + 150.0 * noise.uniform();
        double at = noise.uniform() * 0.5;
        while (at < loopSeconds) {
            double length = 0.09 + 0.22 * noise.uniform();
            const auto& v = vowels[static_cast<int>(noise.uniform() * 6) % 6];
            Buffer syllable(samplesFor(length));
            Biquad f1, f2, dull;
            f1.bandPass(v[0], 6.0);
            f2.bandPass(v[1], 8.0);
            dull.lowPass(2200.0);
            Phase glottis;
            double glide = (noise.uniform() - 0.5) * 0.25;
            for (std::size_t i = 0; i < syllable.size(); ++i) {
                double t = timeOf(i);
                double hz = pitch * (1.0 + glide * t / length);
                float source = saw(glottis.step(hz), hz / kRate) + 0.15f * noise.white();
                float shaped = dull.process(f1.process(source) + 0.6f * f2.process(source));
                syllable[i] = shaped * attackRelease(t, length * 0.3, length * 0.5, length);
            }
            float gain = static_cast<float>(0.5 + 0.5 * noise.uniform());
            mixWrapped(b, syllable, samplesFor(at), gain);
            at += length + 0.04 + (noise.uniform() < 0.2 ? 0.5 * noise.uniform() : 0.06);
        }
    }
    Biquad hubbub;
    hubbub.lowPass(900.0, 0.7);
    add(b, noiseBed(loop, [&] { return hubbub.process(noise.pink()); }), 0.5f);
    return b;
}

}  // namespace soundgen
