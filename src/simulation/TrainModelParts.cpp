/*
 * Adds ready-made groups of boxes and cylinders to the kit the caller passes in, sized from Frame
 * or from plain arguments. The functions keep no state and do not call one another, so a look can
 * combine them in any order. Here x runs across the car, y up and z along it, with the front at
 * positive z and the middle of the car at zero.
 */
#include "simulation/TrainModelParts.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace train_model::parts {

using K = TrainModelKit;

void chassis(K& k, const Frame& f, float deck) {
    // With a wheel radius of 0.5 and a deck at 1.2, the frame reaches down to 0.4, so its box is
    // 0.8 high and centred at 0.8.
    const float bottom = f.wheelRadius * 0.8f;
    k.box({1.15f, deck - bottom, f.length - 0.2f}, {0, (deck + bottom) * 0.5f, 0}, k.dark);
    k.box({f.width, 0.1f, f.length - 0.1f}, {0, deck - 0.05f, 0}, k.dark);
    k.pair({0.04f, 0.14f, f.length - 0.1f}, {f.width * 0.5f, deck - 0.1f, 0}, k.trim);
}

void buffers(K& k, const Frame& f, float y, bool atFront, bool atBack) {
    for (float end : {1.0f, -1.0f}) {
        if ((end > 0 && !atFront) || (end < 0 && !atBack)) continue;
        // `end` is also the outward direction, so the same offsets serve both ends: a length of 10
        // puts the beams at z = ±4.95 and the buffer heads at ±5.31.
        const float z = end * (f.length * 0.5f - 0.05f);
        k.box({f.width * 0.92f, 0.42f, 0.16f}, {0, y, z}, K::kBufferRed);
        for (float x : {-0.85f, 0.85f}) {
            k.alongZ(0.09f, 0.3f, {x, y, z + end * 0.2f}, K::kMetal, -1.0f, glm::vec2(1.0f), 8);
            k.alongZ(0.17f, 0.05f, {x, y, z + end * 0.36f}, K::kMetal, -1.0f, glm::vec2(1.0f), 10);
        }
        k.box({0.2f, 0.2f, 0.3f}, {0, y - 0.05f, z + end * 0.15f}, k.dark);  // coupling hook
    }
}

void steamGear(K& k, const Frame& f, float boilerRadius) {
    // On an empty list minmax_element returns the end iterator, which must not be dereferenced
    // below.
    if (f.axles.empty()) return;
    const auto [lo, hi] = std::minmax_element(f.axles.begin(), f.axles.end());
    const float r = f.wheelRadius, x = f.width * 0.5f - 0.55f;
    // The cylinders ahead of the front wheels and the slide bars behind them (the coupling
    // rods turn with the wheels: a mesh of their own, `couplingRods`).
    const float cz = std::min(*hi + r + 0.55f, f.length * 0.5f - 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        k.alongZ(0.27f, 0.9f, {side * (x + 0.1f), r + 0.15f, cz}, k.dark, -1.0f, glm::vec2(1.0f), 10);
        k.alongZ(0.29f, 0.06f, {side * (x + 0.1f), r + 0.15f, cz + 0.45f}, K::kMetal, -1.0f, glm::vec2(1.0f), 10);
        k.box({0.05f, 0.1f, cz - *hi}, {side * (x + 0.1f), r + 0.05f, (cz + *hi) * 0.5f - 0.2f}, K::kMetal);
    }
    (void)boilerRadius;
}

void bogies(K& k, const Frame& f) {
    const float r = f.wheelRadius;
    // The side plates are a wheel diameter plus 1 long, so axles closer together than that get
    // overlapping plates that look like one frame.
    for (float z : f.axles) {
        k.pair({0.12f, 0.42f, 2.0f * r + 1.0f}, {0.95f, r + 0.02f, z}, k.dark);
        k.pair({0.14f, 0.16f, 0.3f}, {0.98f, r, z}, K::kMetal);  // axle boxes
        k.pair({0.08f, 0.3f, 0.3f}, {0.95f, r + 0.34f, z + r + 0.2f}, K::kMetal);  // springs
        k.box({1.6f, 0.22f, 0.6f}, {0, r + 0.35f, z}, k.dark);
    }
}

void lampHousings(K& k, const Frame& f) {
    for (float x : {-Frame::kHeadlightSpread, Frame::kHeadlightSpread})
        k.alongZ(0.27f, 0.12f, {x, f.bodyBottom + Frame::kHeadlightHeight, f.length * 0.5f - 0.02f}, K::kBlack, -1.0f, glm::vec2(1.0f), 10);
}

void louvres(K& k, float sideX, float y, float z, float halfLength, int count, glm::u8vec4 colour) {
    const float pitch = 0.13f;
    // Taking off half of count - 1 centres the stack on `y`: three slats sit at y - 0.13, y and y
    // + 0.13. A count of zero adds nothing.
    for (int i = 0; i < count; ++i)
        k.pair({0.04f, 0.06f, halfLength * 2.0f},
               {sideX, y + (static_cast<float>(i) - (count - 1) * 0.5f) * pitch, z}, colour);
}

void pantograph(K& k, float roofTop, float z) {
    const float lean = glm::radians(28.0f);
    for (float x : {-0.45f, 0.45f}) k.upright(0.08f, 0.25f, {x, roofTop + 0.12f, z}, K::kMetal, -1.0f, 6);
    k.box({1.0f, 0.08f, 0.08f}, {0, roofTop + 0.26f, z}, K::kBlack);
    // The lower arm leans forward, the upper one back to the head the wire touches.
    k.box({0.06f, 0.06f, 1.1f}, {0, roofTop + 0.5f, z + 0.45f}, K::kBlack,
          glm::angleAxis(-lean, glm::vec3(1, 0, 0)));
    // Both arms share one centre in z and reach about 0.26 above and below their middles. The
    // lower one thus ends where this one begins, near roofTop + 0.75, and this one ends near 1.24,
    // at the head. A new length or lean needs new heights.
    k.box({0.06f, 0.06f, 1.1f}, {0, roofTop + 0.98f, z + 0.45f}, K::kBlack,
          glm::angleAxis(lean, glm::vec3(1, 0, 0)));
    k.box({1.5f, 0.06f, 0.14f}, {0, roofTop + 1.24f, z}, K::kMetal);
}

void roofBoxes(K& k, float roofTop, float length) {
    // The line ends at ±0.35 of the length, just past the outer insulators at ±0.33.
    k.box({0.08f, 0.08f, length * 0.7f}, {0.35f, roofTop + 0.3f, 0}, K::kMetal);  // the roof line
    for (float z : {-length * 0.33f, -length * 0.12f, length * 0.12f, length * 0.33f})
        k.upright(0.1f, 0.3f, {0.35f, roofTop + 0.14f, z}, K::kMetal, 0.07f, 8);
}

}  // namespace train_model::parts
