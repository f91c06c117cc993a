#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small synthesis kit for the game's sounds: mono float buffers at one sample rate,
// oscillators, noise, envelopes, filters and the helpers that make loops seamless.
namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }
inline double timeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// Deterministic noise so that every build makes the same files.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    // Uniform in [-1, 1].
    float white();
    // Uniform in [0, 1).
    double uniform();
    // Roughly -3 dB per octave.
    float pink();
    // Leaky integral of white noise: a rumble.
    float brown();

private:
    std::uint64_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    float brown_ = 0;
};

// Phase accumulator; phase runs from 0 to 1.
class Phase {
public:
    // Advances by `hz` and returns the phase before the step.
    double step(double hz) {
        double p = phase_;
        phase_ += hz / kRate;
        phase_ -= static_cast<double>(static_cast<long long>(phase_));
        return p;
    }

private:
    double phase_ = 0.0;
};

float sine(double phase);
float triangle(double phase);
// Band-limited saw and square (polyBLEP), `increment` = hz / rate.
float saw(double phase, double increment);
float square(double phase, double increment, double width = 0.5);

// Second-order filter (the audio EQ cookbook forms). Coefficients may change every
// sample, which the sweeps rely on.
class Biquad {
public:
    void lowPass(double hz, double q = 0.707);
    void highPass(double hz, double q = 0.707);
    void bandPass(double hz, double q);
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoothing low-pass.
class OnePole {
public:
    explicit OnePole(double hz = 1000.0) { setCutoff(hz); }
    void setCutoff(double hz);
    float process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// Attack, hold at 1, then an exponential fall with time constant `decay`.
float attackDecay(double t, double attack, double decay);
// Linear attack, sustain, linear release ending at `length`.
float attackRelease(double t, double attack, double release, double length);

// Adds `sound` into `into` starting at sample `at`, growing `into` as needed.
void mixAt(Buffer& into, const Buffer& sound, std::size_t at, float gain = 1.0f);
// Adds `sound` at `at`, wrapping past the end back to the start: for material whose
// tail must carry over the loop point (a note ringing across the end of the bar).
void mixWrapped(Buffer& loop, const Buffer& sound, std::size_t at, float gain = 1.0f);
// Turns `longer` (at least loopLength + fade samples) into a seamless loop of
// loopLength samples: its first `fade` samples blend in what followed the loop end.
Buffer crossfadeLoop(const Buffer& longer, std::size_t loopLength, std::size_t fade);
// Scales so that the largest magnitude is `peak`.
void normalise(Buffer& b, float peak);
// Soft saturation for weight without hard clipping.
void saturate(Buffer& b, float drive);
// Short linear fades at both ends so that one-shots start and stop without a click.
void fadeEdges(Buffer& b, double fadeInSeconds, double fadeOutSeconds);

}  // namespace soundgen
