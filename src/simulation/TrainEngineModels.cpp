// The engines' bodies, one builder per look. Places along the engine are written in
// eighths of its length (`s`), the unit the entries' loose parts use, so a chimney or
// a pantograph from the entry lands on the smokebox or the roof whatever the length.
#include <algorithm>
#include <functional>
#include <map>

#include <glm/gtc/quaternion.hpp>

#include "simulation/TrainEntry.h"
#include "simulation/TrainModel.h"
#include "simulation/TrainModelKit.h"
#include "simulation/TrainModelParts.h"

namespace {

using train_model::Frame;
using K = TrainModelKit;
namespace parts = train_model::parts;

// Forward is +Z, so a negative angle leans a part's top backwards and pushes its foot forward; the
// raked windscreens and the cowcatcher rely on this.
glm::quat aboutX(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

// A steam engine is a boiler on a frame with a cab, and coal in a bunker or tender.
struct Steam {
    float boilerRadius = 0.75f;
    // Eighths count from the engine's middle, with 4 at the front and -4 at the back. At a length
    // of 12 an eighth is 1.5, which puts a smokebox front of 3.9 at 5.85, just behind the front at
    // 6. Radii and heights are not scaled.
    float smokeboxFront = 3.9f, boilerFront = 2.5f, boilerBack = 0.2f;  // in eighths
    // In every look cabFront equals boilerBack, so that the boiler ends at the cab's front wall.
    // Change the two together.
    float cabFront = 0.2f, cabBack = -1.7f, cabHeight = 2.2f;
    // Equal to cabBack it closes up to the cab; a lower value opens a gap.
    float coalFront = -1.8f;   // the bunker or tender starts here and runs to the back
    bool tender = false;       // a tender of its own behind a gap, rather than a bunker on the engine
    bool sideTanks = false;
    bool deflectors = false;   // smoke deflectors beside the smokebox
    bool cowcatcher = false;   // a pilot and a big lantern on the smokebox
    bool casing = false;       // a streamlined shell over boiler and wheels
};

// Heights build on the running board and places along the engine on `s`, so a longer engine
// stretches its boiler and cab without growing fatter or taller.
void steamEngine(K& k, const Frame& f, const Steam& p) {
    const float s = f.length / 8.0f, b = f.bodyBottom, W = f.width, r = f.wheelRadius;
    const float deck = b + 0.35f;  // the running board
    // The boiler's centre line, which leaves 0.05 between boiler and running board: a radius of
    // 0.75 puts it 0.8 above the board.
    const float by = deck + p.boilerRadius + 0.05f;
    const float front = f.length * 0.5f;
    parts::chassis(k, f, deck);
    parts::buffers(k, f, deck - 0.2f, true, !p.tender);
    parts::steamGear(k, f, p.boilerRadius);

    // Boiler, smokebox with its door, bands and hand rails.
    const float bl = (p.boilerFront - p.boilerBack) * s, bz = (p.boilerFront + p.boilerBack) * 0.5f * s;
    // Length and middle both come from the two ends. On an engine 8 long the default smokebox from
    // 2.5 to 3.9 is 1.4 long with its middle at 3.2.
    const float sl = (p.smokeboxFront - p.boilerFront) * s, sz = (p.smokeboxFront + p.boilerFront) * 0.5f * s;
    if (p.casing) {
        // The shell: a rounded body from the cab to a bullet nose, skirts over the wheels.
        const float shellBack = p.cabFront * s, shellFront = p.smokeboxFront * s - 0.9f;
        k.alongZ(1.18f, shellFront - shellBack, {0, by + 0.1f, (shellFront + shellBack) * 0.5f}, k.body, -1.0f,
                 {1.08f, 1.0f}, 18);
        // Centred on the shell's front end with the same cross-section, so the rear half is hidden
        // and the nose joins without a step.
        k.ball(1.18f, {0, by + 0.1f, shellFront}, {1.08f, 1.0f, 1.2f}, k.body);
        k.pair({0.06f, 0.75f, shellFront - shellBack + 0.6f}, {W * 0.5f - 0.02f, deck - 0.15f,
                                                                 (shellFront + shellBack) * 0.5f + 0.3f},
               k.body);
        // Each whisker is 0.4 shorter than the one below and moved 0.2 forward, so all start at
        // the shell's front and only their rear ends step.
        for (int i = 0; i < 3; ++i)  // the speed whiskers sweeping back from the nose
            k.pair({0.04f, 0.09f, shellFront - shellBack - 0.4f * static_cast<float>(i)},
                   {1.29f - 0.02f * static_cast<float>(i), by - 0.25f + 0.22f * static_cast<float>(i),
                    (shellFront + shellBack) * 0.5f + 0.2f * static_cast<float>(i)},
                   k.trim);
        k.alongZ(0.45f, 0.06f, {0, by - 0.35f, front + 0.02f}, K::kBlack);  // the nose's opening
    } else {
        // Boiler, bands and smokebox grow in radius by 0.025 and 0.04, so the bands stand out from
        // the boiler yet stay below the smokebox.
        k.alongZ(p.boilerRadius, bl, {0, by, bz}, k.body, -1.0f, glm::vec2(1.0f), 16);
        k.alongZ(p.boilerRadius + 0.04f, sl, {0, by, sz}, k.dark, -1.0f, glm::vec2(1.0f), 16);
        k.alongZ(p.boilerRadius * 0.8f, 0.06f, {0, by, p.smokeboxFront * s + 0.03f}, K::kBlack, -1.0f,
                 glm::vec2(1.0f), 16);
        k.box({0.08f, 0.08f, 0.3f}, {0.3f, by, p.smokeboxFront * s + 0.1f}, K::kMetal);
        // The bands lie at 0.2, 0.5 and 0.8 of the boiler's length, counted from the cab.
        for (int i = 0; i < 3; ++i)
            k.alongZ(p.boilerRadius + 0.025f, 0.07f,
                     {0, by, p.boilerBack * s + bl * (0.2f + 0.3f * static_cast<float>(i))}, k.trim, -1.0f,
                     glm::vec2(1.0f), 16);
        // The shift by 0.4 of the smokebox keeps the rail's rear end at the boiler's back, while
        // its front reaches 0.8 of the way along the smokebox.
        k.pair({0.04f, 0.04f, bl + sl * 0.8f}, {p.boilerRadius + 0.1f, by + 0.2f, bz + sl * 0.4f}, K::kBrass);
        k.upright(0.08f, 0.35f, {0, by + p.boilerRadius + 0.1f, p.cabFront * s + 0.35f}, K::kBrass);  // whistle
        k.upright(0.12f, 0.3f, {0, by + p.boilerRadius + 0.05f, bz - bl * 0.15f}, K::kBrass);          // safety valve
    }
    if (p.sideTanks) {
        // The 0.1 taken off leaves 0.05 free at either end, before the cab wall and behind the
        // smokebox.
        const float tl = (p.boilerFront - p.cabFront) * s - 0.1f;
        const float tz = (p.boilerFront + p.cabFront) * 0.5f * s;
        k.pair({0.5f, 1.05f, tl}, {W * 0.5f - 0.3f, deck + 0.52f, tz}, k.body);
        k.pair({0.54f, 0.07f, tl + 0.04f}, {W * 0.5f - 0.3f, deck + 1.06f, tz}, k.trim);
        k.pair({0.02f, 0.12f, tl - 0.3f}, {W * 0.5f - 0.04f, deck + 0.6f, tz}, k.trim);  // lining
    }
    // Reaches 0.05 behind the smokebox and 0.25 ahead of it.
    if (p.deflectors) k.pair({0.05f, 1.35f, sl + 0.3f}, {W * 0.5f - 0.1f, by + 0.2f, sz + 0.1f}, k.body);
    if (p.cowcatcher) {
        // The tilt brings the lower edge foremost, as a pilot needs.
        k.box({W * 0.85f, 0.7f, 0.8f}, {0, r * 0.7f + 0.25f, front - 0.35f}, K::kBufferRed, aboutX(-38.0f));
        // The big lantern on the smokebox's nose.
        k.box({0.55f, 0.5f, 0.45f}, {0, by + p.boilerRadius + 0.2f, p.smokeboxFront * s - 0.2f}, k.trim);
        k.box({0.38f, 0.34f, 0.05f}, {0, by + p.boilerRadius + 0.2f, p.smokeboxFront * s + 0.03f}, K::kLampGlass);
        k.upright(0.16f, 0.25f, {0, by + p.boilerRadius + 0.15f, bz}, K::kBrass, 0.1f);  // the bell
    }

    // The cab: walls, a rounded roof over them, windows front and sides.
    const float cl = (p.cabFront - p.cabBack) * s, cz = (p.cabFront + p.cabBack) * 0.5f * s;
    const float top = deck + p.cabHeight;
    k.box({W, p.cabHeight, cl}, {0, deck + p.cabHeight * 0.5f, cz}, k.body);
    // The roof overhangs the cab by 0.175 at front and back.
    k.alongZ(1.6f, cl + 0.35f, {0, top, cz}, k.roof, -1.0f, {0.88f, 0.16f}, 16);
    // The width is capped so that the window stays inside a short cab: a cab 1.4 long gets 0.63,
    // one 2 long gets 0.8. Even at the full 45 percent, moved 15 percent forward, it ends before
    // the front wall.
    k.pair({0.05f, 0.6f, std::min(0.8f, cl * 0.45f)}, {W * 0.5f + 0.01f, top - 0.6f, cz + cl * 0.15f}, K::kGlass);
    k.pair({0.04f, 0.1f, cl}, {W * 0.5f + 0.01f, top - 1.15f, cz}, k.trim);
    for (float x : {-0.75f, 0.75f})
        k.box({0.5f, 0.42f, 0.05f}, {x, top - 0.5f, p.cabFront * s + 0.01f}, K::kGlass);

    // Coal: a bunker behind the cab, or a tender of its own.
    const float coalBack = -3.95f * s;
    // The coal ends 0.05 of an eighth before the engine's back. With a length of 8 and a start at
    // -1.6 it is 2.35 long.
    const float ql = p.coalFront * s - coalBack, qz = (p.coalFront * s + coalBack) * 0.5f;
    const float qh = p.tender ? 1.55f : 0.9f;
    if (p.casing) {
        // Under a casing the coal space takes the full width, the body's colour and a curved top,
        // to carry on the shell's line.
        k.box({W, qh, ql}, {0, deck + qh * 0.5f, qz}, k.body);
        k.alongZ(1.3f, ql, {0, deck + qh, qz}, k.body, -1.0f, {1.0f, 0.3f}, 14);
    } else {
        k.box({W * 0.94f, qh, ql}, {0, deck + qh * 0.5f, qz}, k.body);
        k.box({W * 0.98f, 0.08f, ql + 0.04f}, {0, deck + qh, qz}, k.trim);
        k.pair({0.02f, 0.1f, ql - 0.3f}, {W * 0.47f + 0.01f, deck + qh * 0.55f, qz}, k.trim);
    }
    // Reaches forward from the tender's front wall to bridge the gap to the cab.
    if (p.tender) k.box({W * 0.6f, 0.4f, 0.25f}, {0, deck + 0.2f, p.coalFront * s + 0.12f}, k.dark);
    parts::lampHousings(k, f);
}

// Electric and diesel engines share their bogies, lamps and pantograph.
void boxcab(K& k, const Frame& f) {
    const float b = f.bodyBottom, W = f.width, L = f.length;
    parts::bogies(k, f);
    parts::buffers(k, f, b + 0.1f, true, true);
    // The roof line, equal to the top of the body below: 1.35 plus half of 2.2. Pantographs and
    // roof boxes stand on it, so both have to move together.
    const float top = b + 2.45f;
    k.box({W * 0.95f, 0.3f, L - 0.2f}, {0, b + 0.1f, 0}, k.dark);
    k.box({W, 2.2f, L - 0.3f}, {0, b + 1.35f, 0}, k.body);
    k.box({W - 0.6f, 0.2f, L - 0.5f}, {0, top - 0.1f, 0}, k.roof);
    // The turn lowers the outer edge, which gives the flat roof sloping shoulders.
    k.pair({0.42f, 0.12f, L - 0.4f}, {W * 0.5f - 0.22f, top - 0.15f, 0}, k.roof,
           glm::angleAxis(glm::radians(-25.0f), glm::vec3(0, 0, 1)));
    k.pair({0.04f, 0.22f, L - 0.4f}, {W * 0.5f + 0.01f, b + 0.75f, 0}, k.trim);
    // Both ends get the same face; multiplying the small offsets by `end` keeps trim and glass
    // outside the wall at the back as well.
    for (float end : {1.0f, -1.0f}) {
        const float z = end * (L * 0.5f - 0.14f);
        k.box({W * 0.36f, 0.6f, 0.05f}, {-0.55f, b + 1.95f, z}, K::kGlass);
        k.box({W * 0.36f, 0.6f, 0.05f}, {0.55f, b + 1.95f, z}, K::kGlass);
        k.box({W * 0.8f, 0.18f, 0.05f}, {0, b + 1.1f, z + end * 0.01f}, k.trim);
        k.pair({0.05f, 0.6f, 0.8f}, {W * 0.5f + 0.01f, b + 1.95f, end * (L * 0.5f - 0.8f)}, K::kGlass);
    }
    parts::louvres(k, W * 0.5f + 0.01f, b + 1.35f, 0.0f, L * 0.35f, 6, k.dark);
    parts::pantograph(k, top, L / 8.0f * 2.2f);
    parts::pantograph(k, top, -L / 8.0f * 2.2f);
    parts::roofBoxes(k, top, L);
}

void railcar(K& k, const Frame& f) {
    const float b = f.bodyBottom, W = f.width, L = f.length, front = L * 0.5f;
    parts::bogies(k, f);
    const float top = b + 2.4f;
    // Moving the shortened body back by 0.8 keeps its rear at the engine's back and leaves 1.6 at
    // the front, which the nose fills.
    k.box({W, 2.25f, L - 1.6f}, {0, b + 1.2f, -0.8f}, k.body);
    k.alongZ(1.32f, L - 1.6f, {0, top - 0.05f, -0.8f}, k.roof, -1.0f, {0.98f, 0.22f}, 16);
    // A rounded nose under a wide windscreen.
    k.box({W, 1.25f, 1.6f}, {0, b + 0.7f, front - 0.8f}, k.body);
    // Stretched to 1.56 along Z from a centre 1.6 behind the front, so it stops 0.04 short of it.
    k.ball(1.3f, {0, b + 1.3f, front - 1.6f}, {1.0f, 0.9f, 1.2f}, k.body);
    k.box({W * 0.82f, 0.75f, 0.06f}, {0, b + 1.75f, front - 0.55f}, K::kGlass, aboutX(-40.0f));
    // One box through the whole body, 0.02 proud of either wall, makes the window bands on both
    // sides.
    k.box({W + 0.04f, 0.6f, L - 2.8f}, {0, b + 1.65f, -1.0f}, K::kGlass);
    k.box({W + 0.06f, 0.25f, L - 0.4f}, {0, b + 0.55f, -0.2f}, k.trim);
    k.box({W * 0.98f, 0.35f, L - 0.3f}, {0, b - 0.05f, -0.15f}, k.dark);
    parts::lampHousings(k, f);
}

void hood(K& k, const Frame& f) {
    const float b = f.bodyBottom, W = f.width, L = f.length, s = L / 8.0f;
    parts::bogies(k, f);
    parts::buffers(k, f, b + 0.1f, true, true);
    const float deck = b + 0.3f;
    k.box({W, 0.22f, L}, {0, deck - 0.11f, 0}, k.dark);
    k.pair({0.04f, 0.05f, L - 0.3f}, {W * 0.5f - 0.05f, deck + 0.95f, 0}, K::kMetal);  // hand rails
    // Posts stand every 1.4, beginning 0.3 from the back; a length of 12 gives nine, the last at
    // 5.5.
    for (float z = -L * 0.5f + 0.3f; z < L * 0.5f; z += 1.4f)
        k.pair({0.04f, 0.95f, 0.04f}, {W * 0.5f - 0.05f, deck + 0.47f, z}, K::kMetal);
    // The long hood ahead of the cab, the short one behind it.
    const float cabFront = -0.4f * s, cabBack = -2.2f * s;
    // The long hood starts on the cab's front wall and the short one ends on its rear wall, so
    // moving the cab resizes both without opening a gap.
    const float longBack = cabFront, longFront = 3.85f * s;
    k.box({W * 0.62f, 1.75f, longFront - longBack}, {0, deck + 0.875f, (longFront + longBack) * 0.5f}, k.body);
    k.box({W * 0.95f, 2.3f, cabFront - cabBack}, {0, deck + 1.15f, (cabFront + cabBack) * 0.5f}, k.body);
    k.box({W + 0.05f, 0.14f, cabFront - cabBack + 0.2f}, {0, deck + 2.35f, (cabFront + cabBack) * 0.5f}, k.roof);
    const float shortBack = -3.9f * s;
    k.box({W * 0.62f, 1.4f, cabBack - shortBack}, {0, deck + 0.7f, (cabBack + shortBack) * 0.5f}, k.body);
    k.pair({0.05f, 0.65f, (cabFront - cabBack) * 0.6f}, {W * 0.475f + 0.01f, deck + 1.7f, (cabFront + cabBack) * 0.5f},
           K::kGlass);
    // Centred at the long hood's top, 1.75 above the deck, so the upper half looks out over it.
    for (float x : {-0.6f, 0.6f}) k.box({0.7f, 0.6f, 0.05f}, {x, deck + 1.75f, cabFront + 0.01f}, K::kGlass);
    parts::louvres(k, W * 0.31f + 0.01f, deck + 0.9f, (longFront + longBack) * 0.5f, (longFront - longBack) * 0.35f, 5,
                   k.dark);
    for (float z : {1.6f * s, 2.4f * s}) k.upright(0.16f, 0.35f, {0, deck + 1.9f, z}, k.dark, 0.12f, 8);
    // Safety chevrons on the nose.
    for (float x : {-0.45f, 0.45f})
        k.box({0.16f, 1.1f, 0.04f}, {x, deck + 0.65f, longFront + 0.02f},
              k.trim, glm::angleAxis(glm::radians(x > 0 ? 40.0f : -40.0f), glm::vec3(0, 0, 1)));
    k.box({1.6f, 0.6f, 2.6f}, {0, f.wheelRadius + 0.3f, 0}, k.dark);  // fuel tank between the bogies
    parts::lampHousings(k, f);
}

// A long pointed nose over the bogies, for the fastest trains.
void bullet(K& k, const Frame& f) {
    const float b = f.bodyBottom, W = f.width, L = f.length, front = L * 0.5f;
    parts::bogies(k, f);
    // The nose has a fixed length, so a longer engine gets a longer body behind it and not a
    // longer nose.
    const float noseLength = 3.6f, bodyFront = front - noseLength;
    // Runs from the back to bodyFront. At a length of 14 the nose begins at 3.4, and the body is
    // 10.4 long around -1.8.
    k.box({W, 2.2f, L * 0.5f + bodyFront}, {0, b + 1.2f, (bodyFront - L * 0.5f) * 0.5f}, k.body);
    k.alongZ(1.32f, L * 0.5f + bodyFront, {0, b + 2.28f, (bodyFront - L * 0.5f) * 0.5f}, k.roof, -1.0f,
             {0.98f, 0.2f}, 16);
    k.alongZ(1.3f, noseLength, {0, b + 1.15f, bodyFront + noseLength * 0.5f}, k.body, 0.25f, {1.0f, 0.85f}, 16);
    k.ball(0.55f, {0, b + 1.15f, front - 0.1f}, {1.0f, 0.7f, 1.0f}, k.body);
    k.box({W * 0.6f, 0.6f, 1.4f}, {0, b + 1.95f, bodyFront + 0.35f}, K::kGlass, aboutX(-22.0f));
    k.box({W + 0.04f, 0.5f, L * 0.5f + bodyFront - 0.6f}, {0, b + 1.7f, (bodyFront - L * 0.5f) * 0.5f}, K::kGlass);
    k.box({W + 0.06f, 0.2f, L - 1.2f}, {0, b + 1.0f, -0.6f}, k.trim);
    k.alongZ(1.31f, noseLength * 0.9f, {0, b + 1.0f, bodyFront + noseLength * 0.45f}, k.trim, 0.3f, {1.0f, 0.08f},
             16);
    // The skirt goes 1.2 past the body to hide the joint with the nose from below, and stops 0.2
    // before the back.
    const float skirtFront = bodyFront + 1.2f;  // under the body and the nose's root
    k.box({W * 0.98f, 0.45f, skirtFront + L * 0.5f - 0.2f}, {0, b, (skirtFront - L * 0.5f + 0.2f) * 0.5f}, k.dark);
    parts::lampHousings(k, f);
}

void wedge(K& k, const Frame& f) {
    const float b = f.bodyBottom, W = f.width, L = f.length, front = L * 0.5f;
    parts::bogies(k, f);
    parts::buffers(k, f, b + 0.1f, false, true);
    const float top = b + 2.45f, cab = 1.9f;
    // The body keeps its rear at the engine's back and leaves 2.1 at the front for the low nose
    // and the sloping screen.
    k.box({W, 2.3f, L - cab - 0.2f}, {0, b + 1.3f, -(cab + 0.2f) * 0.5f}, k.body);
    k.box({W, 1.2f, cab}, {0, b + 0.75f, front - cab * 0.5f - 0.1f}, k.body);
    k.box({W, 1.6f, 1.0f}, {0, b + 1.75f, front - cab + 0.1f}, k.body, aboutX(-35.0f));
    // Has the same tilt as the block behind it. The offset between their centres, 0.2 up and 0.47
    // forward, measures 0.5 across the slope, half the block's depth, so the glass lies on its
    // face. A new angle needs a new offset.
    k.box({W * 0.85f, 0.85f, 0.06f}, {0, b + 1.95f, front - cab + 0.57f}, K::kGlass, aboutX(-35.0f));
    k.box({W + 0.04f, 0.32f, L - 0.6f}, {0, b + 0.7f, -0.1f}, k.trim);
    k.box({W - 0.6f, 0.2f, L - cab - 0.4f}, {0, top - 0.1f, -(cab + 0.2f) * 0.5f}, k.roof);
    k.pair({0.05f, 0.55f, 1.1f}, {W * 0.5f + 0.01f, b + 1.85f, -L * 0.5f + 1.0f}, K::kGlass);
    parts::louvres(k, W * 0.5f + 0.01f, b + 1.6f, -0.6f, L * 0.22f, 4, k.dark);
    // Only the rear carries a pantograph, clear of the sloping cab.
    parts::pantograph(k, top, -L / 8.0f * 2.0f);
    parts::roofBoxes(k, top, L * 0.8f);
    parts::lampHousings(k, f);
}

}  // namespace

namespace train_model {

namespace {

// The steam looks by their proportions.
const std::map<std::string, Steam>& steamLooks() {
    // operator[] creates an entry with Steam's defaults, so a look sets only what differs; the
    // tank engine, for one, keeps the smokebox front of 3.9. The references stay valid as more
    // looks go in, since std::map does not move its elements.
    static const std::map<std::string, Steam> looks = [] {
        std::map<std::string, Steam> out;
        Steam& tank = out["tank"];
        tank.boilerRadius = 0.72f, tank.boilerFront = 2.5f, tank.boilerBack = 0.3f, tank.cabFront = 0.3f,
        tank.cabBack = -1.6f, tank.coalFront = -1.6f, tank.sideTanks = true;
        Steam& tender = out["tender"];
        tender.boilerRadius = 0.78f, tender.boilerFront = 2.4f, tender.boilerBack = -0.2f, tender.cabFront = -0.2f,
        tender.cabBack = -1.6f, tender.coalFront = -1.8f, tender.tender = true;
        // The smokebox ends at 3.5 instead of 3.9, which leaves more room ahead of it for the
        // cowcatcher.
        Steam& western = out["western"];
        western.boilerRadius = 0.7f, western.smokeboxFront = 3.5f, western.boilerFront = 2.4f,
        western.boilerBack = 0.1f, western.cabFront = 0.1f, western.cabBack = -1.6f, western.cabHeight = 2.35f,
        western.coalFront = -1.8f, western.tender = true, western.cowcatcher = true;
        Steam& pacific = out["pacific"];
        pacific.boilerRadius = 0.85f, pacific.boilerFront = 2.5f, pacific.boilerBack = -0.4f,
        pacific.cabFront = -0.4f, pacific.cabBack = -1.5f, pacific.coalFront = -1.7f, pacific.tender = true,
        pacific.deflectors = true;
        // Coal starts right at the cab's back, so the shell shows no gap, and `tender` still gives
        // it the taller coal space.
        Steam& streamlined = out["streamlined"];
        streamlined.boilerRadius = 0.8f, streamlined.boilerFront = 2.6f, streamlined.boilerBack = -0.6f,
        streamlined.cabFront = -0.6f, streamlined.cabBack = -1.7f, streamlined.coalFront = -1.7f,
        streamlined.tender = true, streamlined.casing = true;
        return out;
    }();
    return looks;
}

using EngineBuilder = std::function<void(K&, const Frame&)>;
const std::map<std::string, EngineBuilder>& engineBuilders() {
    static const std::map<std::string, EngineBuilder> builders = [] {
        std::map<std::string, EngineBuilder> out{
            {"boxcab", boxcab}, {"railcar", railcar}, {"hood", hood}, {"bullet", bullet}, {"wedge", wedge},
        };
        // Each builder keeps its own copy of the proportions. A steam look named like one of the
        // bodies above would replace it.
        for (const auto& [name, proportions] : steamLooks())
            out[name] = [p = proportions](K& k, const Frame& f) { steamEngine(k, f, p); };
        return out;
    }();
    return builders;
}

}  // namespace

const std::set<std::string>& engineLooks() {
    static const std::set<std::string> looks = [] {
        std::set<std::string> out;
        for (const auto& [name, _] : engineBuilders()) out.insert(name);
        return out;
    }();
    return looks;
}

engine::Mesh engineBody(const TrainEntry& entry, const Frame& frame) {
    K kit(entry);
    const auto& builders = engineBuilders();
    // An unknown look gets the boxcab, whose key must therefore stay in the map.
    const auto it = builders.find(entry.engineLook);
    (it != builders.end() ? it->second : builders.at("boxcab"))(kit, frame);
    return kit.build();
}

// The one source for the crank's throw: wheelSet places the pins by it and couplingRods passes it
// on, so pins and rods stay together. A wheel radius of 0.5 gives 0.25.
float crankRadius(float wheelRadius) { return wheelRadius * 0.5f; }

// Other looks have no rods. The check for axles also protects the dereferences below, as an empty
// list has no smallest or largest element.
std::optional<CouplingRods> couplingRods(const TrainEntry& entry, const Frame& frame, float gauge) {
    if (!steamLooks().count(entry.engineLook) || frame.axles.empty()) return std::nullopt;
    // The axles may come in any order, so the outermost two are searched for.
    const auto [lo, hi] = std::minmax_element(frame.axles.begin(), frame.axles.end());
    K k(entry);
    // Just outside the wheels' crank pins, a boss round each pin.
    const float x = gauge * 0.5f + 0.2f;
    for (float side : {-1.0f, 1.0f}) {
        k.box({0.06f, 0.14f, *hi - *lo + 0.3f}, {side * x, 0.0f, 0.0f}, K::kMetal);
        // The mesh is centred between the outermost axles. Axles at 2, 0.5 and -1.5 have their
        // middle at 0.25, which puts the bosses at 1.75, 0.25 and -1.75 on a bar 3.8 long.
        for (float z : frame.axles) k.acrossX(0.1f, 0.1f, {side * x, 0.0f, z - (*hi + *lo) * 0.5f}, K::kMetal, 8);
    }
    CouplingRods rods;
    rods.mesh = k.build();
    // This is the height of the axles, not of the pins, which stand `crank` away from it and
    // straight above at rest.
    rods.rest = {0.0f, frame.wheelRadius, (*hi + *lo) * 0.5f};
    rods.crank = crankRadius(frame.wheelRadius);
    return rods;
}

}  // namespace train_model
