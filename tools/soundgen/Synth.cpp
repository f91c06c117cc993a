/*
 * Makes and shapes sound one sample at a time, then combines finished buffers. The oscillators and
 * envelopes are pure functions of phase or time, while noise and filters carry state from call to
 * call; a voice therefore needs its own filter object and must feed it samples in order. A typical
 * sound steps a phase, passes the wave through a filter, multiplies by an envelope and is mixed
 * into a larger buffer. The closing helpers work on whole buffers, for loop joins, level and
 * edges.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// The shifts and xors would keep a zero state at zero for ever, which is why the constructor
// replaces a zero seed.
double Noise::uniform() {
    // xorshift64*
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The product only scrambles the output and is not fed back into the state. Its top 53 bits
    // fill a double exactly, so the quotient stays below 1.
    std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(r >> 11) / static_cast<double>(1ull << 53);
}

float Noise::white() { return static_cast<float>(uniform() * 2.0 - 1.0); }

// Sums leaky averages of the same white sample with different memories, the long ones lifting the
// low end. The b6_ term is stored after the sum and so acts one sample late.
float Noise::pink() {
    float w = white();
    b0_ = 0.99886f * b0_ + w * 0.0555179f;
    b1_ = 0.99332f * b1_ + w * 0.0750759f;
    b2_ = 0.96900f * b2_ + w * 0.1538520f;
    b3_ = 0.86650f * b3_ + w * 0.3104856f;
    b4_ = 0.55000f * b4_ + w * 0.5329522f;
    b5_ = -0.7616f * b5_ - w * 0.0168980f;
    float out = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
    b6_ = w * 0.115926f;
    return out * 0.11f;
}

float Noise::brown() {
    // The leak stops the running sum from drifting away; its memory is about 1 / 0.002 = 500
    // samples, or 11 ms.
    brown_ = 0.998f * brown_ + 0.04f * white();
    return brown_ * 2.5f;
}

float sine(double phase) { return static_cast<float>(std::sin(2.0 * kPi * phase)); }

// Starts at -1, reaches 1 at phase 0.5 and returns, so unlike the sine it does not begin at zero.
float triangle(double phase) { return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase); }

namespace {
// Correction for a jump at phase 0, nonzero only within one step `dt` on either side. It runs from
// 0 up to 1 before the wrap and from -1 back to 0 after it; at phase 0 the saw thus gives -1 + 1 =
// 0, the middle of its jump.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float saw(double phase, double dt) { return static_cast<float>(2.0 * phase - 1.0 - polyBlep(phase, dt)); }

float square(double phase, double dt, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    // Moves the falling edge to phase 0 so the same correction fits it, subtracted because this
    // jump goes down.
    double shifted = phase - width;
    if (shifted < 0.0) shifted += 1.0;
    v -= polyBlep(shifted, dt);
    return static_cast<float>(v);
}

// Dividing by a0 here spares process() the division. The sample history is left alone, so retuning
// in mid-sound does not restart the filter.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::lowPass(double hz, double q) {
    // Keeps the corner between 10 Hz and 19845 Hz, short of half the sample rate, where the sine
    // below would reach zero.
    double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highPass(double hz, double q) {
    double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandPass(double hz, double q) {
    double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
    // Uses the two previous inputs and outputs; the shifts below must move the older value first
    // or it would be overwritten.
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void OnePole::setCutoff(double hz) {
    // The result lies between 0 and 1, so each step goes part of the way to the input without
    // overshoot; 1000 Hz gives about 0.13.
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * std::clamp(hz, 1.0, kRate * 0.45) / kRate));
}

float attackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0f;
    // With an attack of 0 this test fails for any t from 0 on, so the division is never reached
    // and the sound starts at full level.
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / decay));
}

float attackRelease(double t, double attack, double release, double length) {
    if (t < 0.0 || t >= length) return 0.0f;
    double a = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    double r = release > 0.0 ? std::min(1.0, (length - t) / release) : 1.0;
    // Taking the lower ramp lets short sounds work: attack 0.06, release 0.3 and length 0.18 meet
    // at t = 0.03 with a peak of 0.5.
    return static_cast<float>(std::min(a, r));
}

void mixAt(Buffer& into, const Buffer& sound, std::size_t at, float gain) {
    if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

void mixWrapped(Buffer& loop, const Buffer& sound, std::size_t at, float gain) {
    // An empty loop would make the remainder below divide by zero. With a loop of 10, a sound of 4
    // placed at 8 lands on 8, 9, 0 and 1.
    if (loop.empty()) return;
    for (std::size_t i = 0; i < sound.size(); ++i) loop[(at + i) % loop.size()] += sound[i] * gain;
}

Buffer crossfadeLoop(const Buffer& longer, std::size_t loopLength, std::size_t fade) {
    // Cuts the fade to the samples that exist beyond the loop; with none, the result is a plain
    // copy.
    fade = std::min(fade, longer.size() > loopLength ? longer.size() - loopLength : 0);
    Buffer out(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(std::min(loopLength, longer.size())));
    for (std::size_t i = 0; i < fade && i < out.size(); ++i) {
        // Equal-power blend: the material is mostly uncorrelated noise.
        double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        float in = static_cast<float>(std::sin(0.5 * kPi * x));
        float outGain = static_cast<float>(std::cos(0.5 * kPi * x));
        // The first output is almost wholly longer[loopLength], the natural successor of the last
        // loop sample, and that hides the join.
        out[i] = longer[i] * in + longer[loopLength + i] * outGain;
    }
    return out;
}

void normalise(Buffer& b, float peak) {
    float most = 0.0f;
    for (float v : b) most = std::max(most, std::fabs(v));
    // Silence stays as it is, since there is no peak to divide by.
    if (most <= 0.0f) return;
    float k = peak / most;
    for (float& v : b) v *= k;
}

void saturate(Buffer& b, float drive) {
    // Dividing by this maps an input of 1 to 1. Louder sums may still pass it, up to about 1.2 for
    // a drive of 1.2. The drive must not be zero.
    float norm = std::tanh(drive);
    for (float& v : b) v = std::tanh(v * drive) / norm;
}

void fadeEdges(Buffer& b, double fadeInSeconds, double fadeOutSeconds) {
    std::size_t in = std::min(b.size(), samplesFor(fadeInSeconds));
    std::size_t out = std::min(b.size(), samplesFor(fadeOutSeconds));
    // A fade of zero samples skips the loop and so its division; fades longer than the buffer are
    // cut to its size and may overlap.
    for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace soundgen
