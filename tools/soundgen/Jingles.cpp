// The level-complete fanfare, the level-failed "wah wah" and the station chime.
#include <cmath>

#include "Clips.h"

namespace soundgen {
namespace {

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A glassy bell: a sine with a touch of FM and an octave partial, struck and left to ring.
Buffer bell(double hz, double seconds, double decay) {
    Buffer b(samplesFor(seconds));
    Phase carrier, modulator, octave;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double index = 1.2 * std::exp(-t / 0.15);
        double fm = index * sine(modulator.step(hz * 3.5));
        float v = sine(carrier.step(hz) + fm / (2.0 * kPi)) + 0.35f * sine(octave.step(hz * 2.0));
        b[i] = v * attackDecay(t, 0.003, decay);
    }
    fadeEdges(b, 0.0, 0.05);
    return b;
}

}  // namespace

Buffer levelComplete() {
    Buffer b(samplesFor(2.6), 0.0f);
    const double run[] = {72, 76, 79, 84};  // C5 E5 G5 C6, rising
    for (int k = 0; k < 4; ++k) mixAt(b, bell(midiHz(run[k]), 0.5, 0.18), samplesFor(0.12 * k), 0.55f);
    const double chord[] = {72, 76, 79, 84, 88};
    for (double n : chord) mixAt(b, bell(midiHz(n), 2.0, 0.55), samplesFor(0.55), 0.32f);
    // A quick high sparkle over the chord.
    for (int k = 0; k < 6; ++k) mixAt(b, bell(midiHz(91 + (k % 3) * 5), 0.25, 0.05), samplesFor(0.6 + 0.07 * k), 0.12f);
    b.resize(samplesFor(2.6));
    fadeEdges(b, 0.0005, 0.2);
    return b;
}

Buffer stationChime() {
    // Ding-dong: a high bell, then a third below it, both left to ring out.
    Buffer b(samplesFor(1.8), 0.0f);
    mixAt(b, bell(midiHz(76), 1.4, 0.5), 0, 0.6f);
    mixAt(b, bell(midiHz(72), 1.3, 0.55), samplesFor(0.42), 0.6f);
    b.resize(samplesFor(1.8));
    fadeEdges(b, 0.0005, 0.25);
    return b;
}

Buffer levelFailed() {
    // Four falling brass notes, the last one drooping and wobbling.
    const double notes[] = {67, 66, 65, 64};
    const double starts[] = {0.0, 0.45, 0.9, 1.35};
    const double lengths[] = {0.42, 0.42, 0.42, 1.15};
    Buffer b(samplesFor(2.6), 0.0f);
    for (int k = 0; k < 4; ++k) {
        Buffer note(samplesFor(lengths[k]));
        Phase p, vib;
        Biquad mouth;
        for (std::size_t i = 0; i < note.size(); ++i) {
            double t = timeOf(i);
            double hz = midiHz(notes[k]);
            if (k == 3)
                hz *= (1.0 - 0.03 * t / lengths[k]) * (1.0 + 0.012 * sine(vib.step(6.0)) * std::min(1.0, t * 3));
            // The "wah": the filter opens and closes over each note.
            double open = std::sin(kPi * std::min(1.0, t / lengths[k]));
            mouth.lowPass(300.0 + 1800.0 * open, 2.0);
            float v = mouth.process(saw(p.step(hz), hz / kRate));
            note[i] = v * attackRelease(t, 0.03, 0.08, lengths[k]);
        }
        mixAt(b, note, samplesFor(starts[k]), 0.8f);
    }
    b.resize(samplesFor(2.6));
    fadeEdges(b, 0.0005, 0.1);
    return b;
}

}  // namespace soundgen
