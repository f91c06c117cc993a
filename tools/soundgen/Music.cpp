// The menu and driving music: eight bars at 120 beats a minute in C major, laid into
// a 16 s loop with wrap-around so that notes ringing over the end carry into the start.
#include <cmath>

#include "Clips.h"

namespace soundgen {
namespace {

constexpr double kBeat = 0.5;  // seconds
constexpr int kBars = 8;
// Comes to 8 * 4 * 0.5 = 16 s, or 705600 samples at 44100 a second. Change the bar count and both
// chord tables and the melody must be refitted, since their positions are fixed.
constexpr double kLoopSeconds = kBars * 4 * kBeat;

// Equal temperament around A at 440 Hz: every 12 steps double the pitch, so 69 gives 440, 81 gives
// 880 and 60 about 261.6.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

struct Note {
    // Start, counted in beats from the top of the loop and not from the bar; the next field is the
    // length in beats.
    double beat;
    double beats;
    int midi;
};

// Chords per bar: C, Am, F, G, C, Am, Dm, G.
const int kChords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                               {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
// Bass roots, one for each bar, and therefore in step with the rows of kChords.
const int kRoots[kBars] = {48, 45, 41, 43, 48, 45, 38, 43};

// The lengths in each row add up to four beats, so the last note starts at beat 31 and ends on
// beat 32, the loop point.
const Note kMelody[] = {
    {0, 1, 76},    {1, 0.5, 79},    {1.5, 0.5, 81},  {2, 1, 79},   {3, 1, 76},                       // C
    {4, 1, 72},    {5, 0.5, 76},    {5.5, 0.5, 74},  {6, 1.5, 72}, {7.5, 0.5, 69},                   // Am
    {8, 1, 69},    {9, 0.5, 72},    {9.5, 0.5, 77},  {10, 1, 81},  {11, 1, 79},                      // F
    {12, 1, 71},   {13, 0.5, 74},   {13.5, 0.5, 79}, {14, 1, 77},  {15, 1, 74},                      // G
    {16, 1, 76},   {17, 0.5, 79},   {17.5, 0.5, 81}, {18, 1, 84},  {19, 0.5, 83},  {19.5, 0.5, 81},  // C
    {20, 1, 79},   {21, 1, 76},     {22, 1, 72},     {23, 1, 76},                                    // Am
    {24, 1, 77},   {25, 0.5, 81},   {25.5, 0.5, 77}, {26, 1, 74},  {27, 1, 77},                      // Dm
    {28, 1.5, 79}, {29.5, 0.5, 77}, {30, 1, 74},     {31, 1, 71},                                    // G
};

// The envelope is full until `seconds`, then falls for 0.1 s; the buffer runs 0.02 s beyond that,
// so the note ends in silence and not in a cut.
Buffer lead(double hz, double seconds) {
    Buffer b(samplesFor(seconds + 0.12));
    Phase p, vib;
    Biquad tone;
    tone.lowPass(3200.0, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        // Vibrato stays off for the first 0.12 s, then grows to 0.6 % of the pitch at 0.32 s, so
        // short notes stay nearly straight.
        double depth = 0.006 * std::min(1.0, std::max(0.0, (t - 0.12) * 5.0));
        double f = hz * (1.0 + depth * sine(vib.step(5.5)));
        float env = attackRelease(t, 0.008, 0.1, seconds + 0.1) * (0.75f + 0.25f * attackDecay(t, 0.0, 0.08));
        b[i] = tone.process(square(p.step(f), f / kRate, 0.25)) * env;
    }
    return b;
}

// Each chord note has a triangle and a quieter saw tuned 0.3 % higher, and the slow drift between
// them gives movement. Both need phases of their own. For a 2 s bar the release starts at 1.98 s
// and ends at 2.28 s, overlapping the next chord.
Buffer pad(const int (&notes)[3], double seconds) {
    Buffer b(samplesFor(seconds + 0.3));
    Phase p[3], q[3];
    Biquad warm;
    warm.lowPass(1400.0, 0.6);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        float sum = 0.0f;
        for (int n = 0; n < 3; ++n) {
            double hz = midiHz(notes[n]);
            sum += triangle(p[n].step(hz)) + 0.4f * saw(q[n].step(hz * 1.003), hz / kRate);
        }
        b[i] = warm.process(sum / 3.0f) * attackRelease(t, 0.06, 0.3, seconds + 0.28);
    }
    return b;
}

Buffer bass(double hz, double seconds) {
    Buffer b(samplesFor(seconds + 0.05));
    Phase p;
    Biquad round;
    round.lowPass(700.0, 1.1);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        // The second step of 0.0 reads the phase without moving it, so the saw follows the
        // triangle from one accumulator and the pitch is not doubled.
        float v = 0.7f * triangle(p.step(hz)) + 0.3f * saw(p.step(0.0), hz / kRate);
        b[i] = round.process(v) * attackRelease(t, 0.004, 0.04, seconds + 0.04);
    }
    return b;
}

Buffer kick() {
    Buffer b(samplesFor(0.3));
    Phase p;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        // The pitch drops from 160 Hz towards 50 Hz and is about 90 Hz after 0.03 s. Summing it
        // through Phase keeps the wave continuous during the sweep.
        b[i] = sine(p.step(50.0 + 110.0 * std::exp(-t / 0.03))) * attackDecay(t, 0.001, 0.09);
    }
    return b;
}

// Takes the noise by reference, so each hit continues the sequence and differs from the last one.
Buffer snare(Noise& noise) {
    Buffer b(samplesFor(0.25));
    Phase p;
    Biquad snap;
    snap.bandPass(2600.0, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        b[i] = snap.process(noise.white()) * 1.4f * attackDecay(t, 0.0008, 0.05) +
               0.5f * sine(p.step(190.0)) * attackDecay(t, 0.001, 0.04);
    }
    return b;
}

Buffer hat(Noise& noise, double decay) {
    // Six time constants: the envelope is down to about 0.25 % where the buffer ends, so the cut
    // is not heard.
    Buffer b(samplesFor(decay * 6.0));
    Biquad air;
    air.highPass(7000.0, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = air.process(noise.white()) * attackDecay(timeOf(i), 0.0005, decay);
    return b;
}

}  // namespace

Buffer musicLoop() {
    // Must have its full length before any mixing, because mixWrapped wraps at the current size
    // and never grows the buffer.
    Buffer b(samplesFor(kLoopSeconds), 0.0f);
    // One fixed-seed generator serves all drums; adding, dropping or reordering a snare or hat
    // changes the noise of every later one.
    Noise noise(61);
    auto at = [](double beat) { return samplesFor(beat * kBeat); };

    for (int bar = 0; bar < kBars; ++bar) {
        double first = bar * 4.0;
        mixWrapped(b, pad(kChords[bar], 4 * kBeat), at(first), 0.22f);
        // Bass: root, root, fifth, octave, in eighths with a rest on the last one.
        const int pattern[8] = {0, 0, 7, 0, 12, 0, 7, 0};
        // Stops before the eighth entry, which is the rest. In bar 0, step 4 plays 48 + 12 = 60 at
        // beat 2.
        for (int e = 0; e < 7; ++e)
            mixWrapped(b, bass(midiHz(kRoots[bar] + pattern[e]), kBeat * 0.45), at(first + e * 0.5), 0.5f);
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0)
                mixWrapped(b, kick(), at(first + beat), 0.8f);
            else
                mixWrapped(b, snare(noise), at(first + beat), 0.45f);
            mixWrapped(b, hat(noise, 0.015), at(first + beat), 0.12f);
            mixWrapped(b, hat(noise, 0.03), at(first + beat + 0.5), 0.2f);
        }
    }
    // The release begins at 92 % of the written length, which separates repeated notes. The last
    // note starts at 15.5 s and its buffer lasts 0.58 s, so 0.08 s wraps to the start.
    for (const Note& n : kMelody) mixWrapped(b, lead(midiHz(n.midi), n.beats * kBeat * 0.92), at(n.beat), 0.28f);
    // Runs once on the finished sum. It treats each sample by itself, so the join between end and
    // start stays intact.
    saturate(b, 1.2f);
    return b;
}

}  // namespace soundgen
