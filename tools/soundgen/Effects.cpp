// Short effects: clicks, horn, brake squeal, crashes and explosions.
#include <cmath>

#include "Clips.h"

namespace soundgen {

Buffer buttonClick() {
    // A bright plastic tick: a falling blip with a puff of noise on top.
    Buffer b(samplesFor(0.09));
    Noise noise(11);
    Phase p;
    Biquad hiss;
    hiss.highPass(3000.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hz = 1200.0 + 900.0 * std::exp(-t / 0.01);
        float tone = sine(p.step(hz)) * attackDecay(t, 0.001, 0.018);
        float puff = hiss.process(noise.white()) * attackDecay(t, 0.0005, 0.004);
        b[i] = 0.8f * tone + 0.5f * puff;
    }
    fadeEdges(b, 0.0005, 0.01);
    return b;
}

Buffer buttonClick2() {
    // A softer, woody tock for secondary buttons.
    Buffer b(samplesFor(0.12));
    Noise noise(12);
    Phase p, q;
    Biquad body;
    body.bandPass(1400.0, 4.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        float tone = triangle(p.step(700.0 + 250.0 * std::exp(-t / 0.008))) * attackDecay(t, 0.001, 0.03);
        float overtone = sine(q.step(1850.0)) * attackDecay(t, 0.0005, 0.01);
        float knock = body.process(noise.white()) * attackDecay(t, 0.0005, 0.006);
        b[i] = 0.7f * tone + 0.25f * overtone + 0.6f * knock;
    }
    fadeEdges(b, 0.0005, 0.015);
    return b;
}

Buffer horn() {
    // A three-chime air horn: a minor chord of reedy saws, a slight pitch sag as the
    // air comes up, and a little beating between the chimes.
    const double length = 2.4;
    Buffer b(samplesFor(length));
    const double notes[] = {311.1, 370.0, 466.2};
    Phase ph[3], det[3], vib;
    Biquad tone, bite;
    tone.lowPass(2600.0, 0.8);
    bite.bandPass(1100.0, 1.2);
    Noise air(13);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double sag = 1.0 - 0.035 * std::exp(-t / 0.08);
        double wobble = 1.0 + 0.002 * sine(vib.step(5.5));
        float sum = 0.0f;
        for (int n = 0; n < 3; ++n) {
            double hz = notes[n] * sag * wobble;
            sum += saw(ph[n].step(hz), hz / kRate);
            double hz2 = hz * 1.004;
            sum += 0.6f * saw(det[n].step(hz2), hz2 / kRate);
        }
        float body = tone.process(sum * 0.25f);
        float reed = bite.process(body) * 0.8f;
        float breath = air.white() * 0.02f;
        b[i] = (body + reed + breath) * attackRelease(t, 0.05, 0.25, length);
    }
    saturate(b, 1.4f);
    fadeEdges(b, 0.002, 0.02);
    return b;
}

Buffer brake() {
    // Steel on steel: a wavering squeal over a rush of grinding noise that eases off.
    const double length = 2.2;
    Buffer b(samplesFor(length));
    Noise noise(14);
    Phase squeal, partial, wander, flutter;
    Biquad grind, sizzle;
    grind.bandPass(900.0, 0.9);
    sizzle.bandPass(5200.0, 2.0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double hz = 3150.0 + 60.0 * sine(wander.step(3.1)) + 25.0 * sine(flutter.step(21.7));
        float s = sine(squeal.step(hz)) + 0.3f * sine(partial.step(hz * 2.01));
        float squealEnv = attackRelease(t, 0.12, 0.7, length) * (0.7f + 0.3f * sine(t * 4.3));
        float g = grind.process(noise.white());
        float z = sizzle.process(noise.white());
        float env = attackRelease(t, 0.03, 0.8, length);
        b[i] = (0.35f * s * squealEnv + 0.9f * g + 0.5f * z) * env;
    }
    fadeEdges(b, 0.002, 0.03);
    return b;
}

namespace {

// One impact of bent metal: a noise burst rung through the inharmonic modes of a panel.
Buffer metalHit(Noise& noise, double base, double decay, double thudHz) {
    const double modes[] = {1.0, 1.93, 2.87, 4.12, 5.43, 6.97};
    Buffer b(samplesFor(decay * 6.0 + 0.05));
    Biquad bands[6];
    for (int m = 0; m < 6; ++m) bands[m].bandPass(base * modes[m], 12.0 + 4.0 * m);
    Biquad crunch;
    crunch.bandPass(2500.0, 0.7);
    Phase thud;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        float excite = noise.white() * attackDecay(t, 0.0005, 0.012);
        float ring = 0.0f;
        for (int m = 0; m < 6; ++m) ring += bands[m].process(excite) / (1.0f + 0.3f * m);
        float ringEnv = attackDecay(t, 0.0, decay);
        float grit = crunch.process(noise.white()) * attackDecay(t, 0.001, decay * 0.25);
        float low = sine(thud.step(thudHz * (1.0 + std::exp(-t / 0.02)))) * attackDecay(t, 0.001, 0.09);
        b[i] = 3.0f * ring * ringEnv + 0.8f * grit + 0.9f * low;
    }
    return b;
}

}  // namespace

Buffer crash(int variant) {
    // A first big hit, then a tumble of smaller ones at places that differ per take.
    Noise noise(100 + static_cast<std::uint64_t>(variant));
    const double bases[] = {380.0, 290.0, 460.0};
    double base = bases[variant % 3];
    Buffer b;
    mixAt(b, metalHit(noise, base, 0.22, 70.0), 0, 1.0f);
    int extra = 3 + variant * 2;
    double at = 0.06;
    for (int k = 0; k < extra; ++k) {
        at += 0.05 + 0.16 * noise.uniform();
        double gain = 0.75 * std::exp(-at / 0.6);
        double hitBase = base * (0.8 + 0.5 * noise.uniform());
        mixAt(b, metalHit(noise, hitBase, 0.08 + 0.1 * noise.uniform(), 90.0), samplesFor(at),
              static_cast<float>(gain));
    }
    if (variant == 2) {
        // Breaking glass: bright pings scattered through the first half second.
        for (int k = 0; k < 14; ++k) {
            double start = 0.02 + 0.45 * noise.uniform();
            double hz = 3500.0 + 4500.0 * noise.uniform();
            Buffer shard(samplesFor(0.12));
            Phase p;
            for (std::size_t i = 0; i < shard.size(); ++i)
                shard[i] = sine(p.step(hz)) * attackDecay(timeOf(i), 0.0005, 0.025);
            mixAt(b, shard, samplesFor(start), 0.25f);
        }
    }
    saturate(b, 1.6f);
    fadeEdges(b, 0.0005, 0.08);
    return b;
}

Buffer explosion(int variant) {
    // A crack, a falling roar of low noise, a sub-bass punch and a crackling tail.
    const double length = variant == 0 ? 2.6 : 3.1;
    Buffer b(samplesFor(length));
    Noise noise(200 + static_cast<std::uint64_t>(variant));
    Biquad roar1, roar2, crackle;
    crackle.highPass(1800.0);
    Phase sub;
    const double subHz = variant == 0 ? 48.0 : 40.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = timeOf(i);
        double cutoff = 180.0 + 3200.0 * std::exp(-t / (variant == 0 ? 0.18 : 0.26));
        roar1.lowPass(cutoff, 0.9);
        roar2.lowPass(cutoff * 0.8, 0.7);
        float rumble = roar2.process(roar1.process(noise.white())) * 2.2f;
        float crack = noise.white() * attackDecay(t, 0.0005, 0.015);
        float punch = sine(sub.step(subHz * (1.0 + 1.5 * std::exp(-t / 0.05)))) * attackDecay(t, 0.003, 0.35);
        float pop = 0.0f;
        if (t > 0.15 && noise.uniform() < 0.0009 * std::exp(-t / 1.2)) pop = noise.white() * 6.0f;
        float sparks = crackle.process(pop);
        float env = attackDecay(t, 0.004, variant == 0 ? 0.7 : 0.9);
        b[i] = (rumble + 0.6f * crack) * env + 0.9f * punch + 0.5f * sparks;
    }
    saturate(b, 2.0f);
    fadeEdges(b, 0.0005, 0.3);
    return b;
}

}  // namespace soundgen
