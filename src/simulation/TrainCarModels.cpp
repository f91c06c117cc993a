// The cars' bodies by look, and the wheel sets every vehicle turns. Doors are
// TrainBuilder's (they slide): windows keep clear of them.
#include <functional>
#include <map>

#include "simulation/TrainEntry.h"
#include "simulation/TrainModel.h"
#include "simulation/TrainModelKit.h"
#include "simulation/TrainModelParts.h"

namespace {

using train_model::Frame;
using K = TrainModelKit;

// Each span pairs a door's centre along Z with its half length plus a 0.15 margin, so a half
// length of 0.6 clears 0.75 to either side. A car without doors gives an empty list, and its
// window rows run unbroken.
std::vector<glm::vec2> doorSpans(const Frame& f) {
    std::vector<glm::vec2> out;
    for (float z : f.doors) out.push_back({z, f.doorHalfLength + 0.15f});
    return out;
}

// The defaults describe a plain coach with an arched roof, buffers and no bogies; a look overrides
// only the fields it names. carBuilders uses designated initialisers, which must follow the order
// of declaration, so moving a field here can break the entries there.
struct Coach {
    bool clerestory = false;  // a raised lantern roof with its own small windows
    bool rounded = true;      // an arched roof rather than a flat one
    bool endBalconies = false;
    bool twoTone = false;     // the window band in the trim colour
    bool skirt = false;
    bool bogies = false;
    bool buffers = true;
    bool doubleDeck = false;
    float windowPitch = 1.05f, windowWidth = 0.75f;
};

// Heights stack up from the body's bottom and lengths are centred on z = 0. Everything from the
// roof up hangs on `top`, so a change of body height carries the roof, lantern and end windows
// with it.
void coach(K& k, const Frame& f, const Coach& c) {
    const float b = f.bodyBottom, W = f.width, L = f.length;
    // The 0.35 underframe is taken out of a single deck's height, so its top lands exactly at b +
    // f.height. A double deck ends 0.7 higher: with a height of 2.4 the bodies are 2.05 and 2.75
    // tall.
    const float bodyHeight = c.doubleDeck ? f.height + 0.35f : f.height - 0.35f;
    // Balconies take 0.7 off the body at either end; without them it stops 0.1 short of the frame.
    const float bodyLength = c.endBalconies ? L - 1.4f : L - 0.2f;
    const float top = b + 0.35f + bodyHeight;
    if (c.bogies) train_model::parts::bogies(k, f);
    if (c.buffers) train_model::parts::buffers(k, f, b + 0.15f, true, true);
    k.box({W * 0.92f, 0.35f, L}, {0, b + 0.17f, 0}, k.dark);
    k.box({W, bodyHeight, bodyLength}, {0, b + 0.35f + bodyHeight * 0.5f, 0}, k.body);
    const std::vector<glm::vec2> clear = doorSpans(f);
    // Trim sits 0.01 off the wall and glass another 0.01 further out, so that no two faces share a
    // plane and flicker.
    const float side = W * 0.5f + 0.01f;
    if (c.doubleDeck) {
        k.pair({0.03f, 0.12f, bodyLength}, {side, b + 1.6f, 0}, k.trim);
        k.windowRows(b + 1.05f, 0.55f, -bodyLength * 0.5f + 0.4f, bodyLength * 0.5f - 0.4f, c.windowPitch,
                     c.windowWidth, side + 0.01f, clear);
        // The upper row gets no door spans: doors belong to the lower deck, and the windows run on
        // above them.
        k.windowRows(b + 2.25f, 0.6f, -bodyLength * 0.5f + 0.4f, bodyLength * 0.5f - 0.4f, c.windowPitch,
                     c.windowWidth, side + 0.01f);
    } else {
        if (c.twoTone) k.pair({0.03f, 0.8f, bodyLength}, {side, top - 0.75f, 0}, k.trim);
        // In two-tone looks the window band already has the trim colour, so the waist line turns
        // to brass to stand out from it.
        k.pair({0.03f, 0.1f, bodyLength}, {side, b + 0.75f, 0}, c.twoTone ? K::kBrass : k.trim);
        k.windowRows(top - 0.75f, 0.6f, -bodyLength * 0.5f + 0.35f, bodyLength * 0.5f - 0.35f, c.windowPitch,
                     c.windowWidth, side + 0.01f, clear);
    }
    for (float end : {1.0f, -1.0f})  // end windows, where the gangways are
        k.box({0.6f, 0.7f, 0.05f}, {0, top - 0.8f, end * (bodyLength * 0.5f + 0.01f)}, K::kGlass);
    // The 1.45 radius is squashed to about 1.33 across and 0.29 up, and the lower half of the
    // shape disappears inside the body.
    if (c.rounded)
        k.alongZ(1.45f, bodyLength + 0.2f, {0, top, 0}, k.roof, -1.0f, {0.92f, 0.2f}, 16);
    else
        k.box({W + 0.1f, 0.18f, bodyLength + 0.2f}, {0, top + 0.09f, 0}, k.roof);
    // The lantern starts at top + 0.13, sunk 0.05 into the flat roof that ends at top + 0.18. Both
    // looks that use it switch `rounded` off, since an arch of 0.29 would rise over the lower edge
    // of its windows.
    if (c.clerestory) {
        k.box({W * 0.45f, 0.34f, bodyLength - 1.0f}, {0, top + 0.3f, 0}, k.roof);
        k.windowRows(top + 0.3f, 0.16f, -bodyLength * 0.5f + 0.7f, bodyLength * 0.5f - 0.7f, 0.5f, 0.32f,
                     W * 0.225f + 0.01f, {}, K::kGlass);
        k.box({W * 0.5f, 0.06f, bodyLength - 0.9f}, {0, top + 0.49f, 0}, k.roof);
    }
    if (c.endBalconies)
        for (float end : {1.0f, -1.0f}) {
            // The platform is 0.7 deep and centred 0.35 in from the end, so it fills exactly the
            // stretch the shortened body leaves free.
            const float z = end * (L * 0.5f - 0.35f);
            k.box({W * 0.9f, 0.1f, 0.7f}, {0, b + 0.4f, z}, k.dark);
            k.box({W * 0.85f, 0.05f, 0.05f}, {0, b + 1.35f, end * (L * 0.5f - 0.05f)}, k.trim);
            for (float x : {-1.05f, 1.05f}) k.box({0.05f, 0.95f, 0.05f}, {x, b + 0.9f, end * (L * 0.5f - 0.05f)}, k.trim);
            k.box({W + 0.2f, 0.08f, 0.8f}, {0, top + 0.05f, z}, k.roof);  // the roof runs out over it
        }
    // Reaches from b - 0.25 to b + 0.15 and is wider than the underframe, which it therefore
    // covers at the sides.
    if (c.skirt) k.box({W * 0.98f, 0.4f, L - 0.6f}, {0, b - 0.05f, 0}, k.body);
}

void boxcar(K& k, const Frame& f) {
    // Unlike a coach's, this height is not reduced by the underframe, so the body's top is at b +
    // f.height + 0.4.
    const float b = f.bodyBottom, W = f.width, L = f.length, height = f.height + 0.05f;
    train_model::parts::bogies(k, f);
    train_model::parts::buffers(k, f, b + 0.15f, true, true);
    k.box({W * 0.92f, 0.35f, L}, {0, b + 0.17f, 0}, k.dark);
    k.box({W, height, L - 0.3f}, {0, b + 0.35f + height * 0.5f, 0}, k.body);
    const float top = b + 0.35f + height;
    // Ribs along the sides, a walkway on the roof, ladders at the corners.
    for (float z = -L * 0.5f + 0.5f; z < L * 0.5f - 0.3f; z += 0.9f) {
        // A rib is left out when its centre is within 0.1 of a door's edge, so none stands in a
        // doorway.
        bool onDoor = false;
        for (float d : f.doors) onDoor = onDoor || std::abs(z - d) < f.doorHalfLength + 0.1f;
        if (!onDoor) k.pair({0.05f, height - 0.1f, 0.1f}, {W * 0.5f + 0.02f, b + 0.35f + height * 0.5f, z}, k.roof);
    }
    k.box({W + 0.1f, 0.12f, L - 0.2f}, {0, top + 0.06f, 0}, k.roof);
    k.box({0.6f, 0.06f, L - 0.4f}, {0, top + 0.15f, 0}, k.dark);
    for (float end : {1.0f, -1.0f})
        for (int rung = 0; rung < 5; ++rung)
            k.box({0.5f, 0.04f, 0.04f},
                  {W * 0.5f - 0.4f, b + 0.6f + 0.45f * static_cast<float>(rung), end * (L * 0.5f - 0.13f)}, K::kMetal);
    k.pair({0.03f, 0.25f, L - 0.3f}, {W * 0.5f + 0.01f, top - 0.3f, 0}, k.trim);
}

using CarBuilder = std::function<void(K&, const Frame&)>;

// The options are captured by value, because the builder stays in the map long after the temporary
// passed in is gone.
CarBuilder coachOf(Coach c) {
    return [c](K& k, const Frame& f) { coach(k, f, c); };
}

// Built on the first call and shared from then on. The keys are the values `carLook` may take.
const std::map<std::string, CarBuilder>& carBuilders() {
    static const std::map<std::string, CarBuilder> builders{
        {"clerestory", coachOf({.clerestory = true, .rounded = false})},
        {"wooden", coachOf({.rounded = true, .endBalconies = true, .windowPitch = 0.8f, .windowWidth = 0.5f})},
        {"panelled", coachOf({.twoTone = true})},
        {"pullman", coachOf({.clerestory = true, .rounded = false, .twoTone = true, .windowPitch = 1.3f,
                             .windowWidth = 1.0f})},
        {"streamlined", coachOf({.skirt = true, .buffers = false, .windowPitch = 1.5f, .windowWidth = 1.3f})},
        {"modern", coachOf({.bogies = true, .windowPitch = 1.6f, .windowWidth = 1.45f})},
        {"highspeed", coachOf({.skirt = true, .bogies = false, .buffers = false, .windowPitch = 1.2f,
                               .windowWidth = 0.95f})},
        {"doubledeck", coachOf({.bogies = true, .doubleDeck = true, .windowPitch = 1.3f, .windowWidth = 1.1f})},
        {"boxcar", boxcar},
    };
    return builders;
}

}  // namespace

namespace train_model {

// Taken from the builder map, so a look added there is listed here without further work.
const std::set<std::string>& carLooks() {
    static const std::set<std::string> looks = [] {
        std::set<std::string> out;
        for (const auto& [name, _] : carBuilders()) out.insert(name);
        return out;
    }();
    return looks;
}

engine::Mesh carBody(const TrainEntry& entry, const Frame& frame) {
    K kit(entry);
    const auto& builders = carBuilders();
    // An unknown look falls back to "modern". That key has to stay in the map, as at() throws
    // without it.
    const auto it = builders.find(entry.carLook);
    (it != builders.end() ? it->second : builders.at("modern"))(kit, frame);
    return kit.build();
}

// The axle runs along X through the origin, so the set turns about its own X axis.
engine::Mesh wheelSet(const TrainEntry& entry, float gauge) {
    K k(entry);
    const float r = entry.wheelRadius;
    // Spokes and crank pins follow the entry's style, while couplingRods goes by the engine look;
    // the two have to agree for the rods to have pins to hang on.
    const bool spoked = entry.style == "steam";
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * gauge * 0.5f;
        k.acrossX(r, 0.16f, {x, 0, 0}, K::kBlack, 16);
        k.acrossX(r * 0.82f, 0.18f, {x, 0, 0}, spoked ? k.body : k.dark, 16);
        k.acrossX(r * 0.25f, 0.22f, {x + side * 0.02f, 0, 0}, K::kMetal, 8);
        // Spokes (or a balance weight) show the wheel turning.
        const int spokes = spoked ? 4 : 1;
        // A bar spans the wheel through its centre, so four of them 45 degrees apart show as eight
        // spokes.
        for (int i = 0; i < spokes; ++i)
            k.box({0.2f, r * 1.55f, 0.08f}, {x + side * 0.01f, 0, 0}, spoked ? k.trim : K::kMetal,
                  glm::angleAxis(glm::radians(45.0f * static_cast<float>(i)), glm::vec3(1, 0, 0)));
        // The crank pin the coupling rod hangs on, straight up from the axle at rest.
        if (spoked) k.acrossX(0.07f, 0.16f, {side * (gauge * 0.5f + 0.16f), crankRadius(r), 0}, K::kMetal, 8);
    }
    k.acrossX(0.08f, gauge, glm::vec3(0.0f), k.dark, 6);
    return k.build();
}

}  // namespace train_model
