/*
 * Turns a level's traffic node into a TrafficLayout, checking places and lengths against the route
 * as it reads. One JsonFields wraps the node and another wraps each list entry, all given the same
 * error string, so a list stops after the first entry that leaves an error there. An entry is
 * appended even when one of its checks failed, so the result counts only while the error is empty.
 */
#include "simulation/TrafficLayout.h"

#include "engine/storage/JsonFields.h"

namespace {

using engine::JsonFields;
using nlohmann::json;

// Traffic moves at walking pace to a fast train's speed (m/s) and is set off from a
// few hundred metres ahead at most.
constexpr float kSlowest = 0.5f;
constexpr float kFastest = 60.0f;
constexpr float kFarthestStart = 500.0f;

// Whatever comes back other than "right" gives Left.
TrafficLayout::Side side(JsonFields& f, const std::string& field) {
    return f.text(field, {"left", "right"}) == "right" ? TrafficLayout::Side::Right : TrafficLayout::Side::Left;
}

// Both ends, 0 and routeLength, count as on the route. The range is tested only while the fields
// are ok, so a number that could not be read is not reported as off the route too. The value is
// returned either way.
float onRoute(JsonFields& f, const std::string& field, float routeLength) {
    const float at = f.number(field);
    if (f.ok() && (at < 0.0f || at > routeLength))
        f.fail(field, "lies off the route (0 to " + std::to_string(routeLength) + ")");
    return at;
}

// Calls `read` for every entry of the list field `field`, with fields named after it.
template <typename Read>
void eachEntry(JsonFields& parent, const std::string& field, const std::string& label, std::string& error,
               Read&& read) {
    // A list that is left out reads as an empty one, without an error.
    const json* list = parent.optional(field) ? parent.list(field) : nullptr;
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
        // The index counts from 0, so an error in the third entry names it with [2].
        JsonFields f((*list)[i], parent.path(field) + "[" + std::to_string(i) + "]", label, error);
        read(f);
        // Has to follow read: the calls made there are what tell the known fields from the
        // unknown.
        f.refuseUnknown();
    }
}

}  // namespace

void readTrafficLayout(const json& node, JsonFields& parent, const std::string& label, std::string& error,
                       float routeLength, TrafficLayout& out) {
    JsonFields t(node, parent.path("traffic"), label, error);
    eachEntry(t, "crossings", label, error, [&](JsonFields& f) {
        TrafficLayout::Crossing c;
        c.at = onRoute(f, "at", routeLength);
        c.startAhead = f.within("startAhead", 1.0f, kFarthestStart);
        // With at = 100, a startAhead of 150 would put the volume at -50 and is refused; 100 puts
        // it at 0, which still passes.
        if (f.ok() && c.at - c.startAhead < 0.0f) f.fail("startAhead", "puts the start volume before the route");
        // The crossing's own fields are the parent here, so an error names both the crossing and
        // the vehicle in it.
        eachEntry(f, "vehicles", label, error, [&](JsonFields& v) {
            TrafficLayout::Vehicle vehicle;
            vehicle.from = side(v, "from");
            vehicle.distance = v.within("distance", 8.0f, kFarthestStart);
            vehicle.speed = v.within("speed", kSlowest, kFastest);
            vehicle.blast = v.flag("blast", true);
            vehicle.stall = v.flag("stall", false);
            c.vehicles.push_back(vehicle);
        });
        // Catches a missing list as well as an empty one, since eachEntry passes over both in
        // silence.
        if (f.ok() && c.vehicles.empty()) f.fail("vehicles", "must hold at least one vehicle");
        out.crossings.push_back(std::move(c));
    });
    eachEntry(t, "passingTrains", label, error, [&](JsonFields& f) {
        TrafficLayout::PassingTrain p;
        p.from = onRoute(f, "from", routeLength);
        p.length = f.within("length", 40.0f, kFarthestStart * 4.0f);
        // On a 1000 m route, from = 900 with length = 160 would end at 1060 and is refused, though
        // each value is in range by itself.
        if (f.ok() && p.from + p.length > routeLength) f.fail("length", "runs past the route's end");
        p.side = side(f, "side");
        p.cars = f.integer("cars", 1, 8);
        p.speed = f.within("speed", kSlowest, kFastest);
        p.startAhead = f.within("startAhead", 1.0f, kFarthestStart);
        if (f.ok() && p.from - p.startAhead < 0.0f) f.fail("startAhead", "puts the start volume before the route");
        out.passingTrains.push_back(p);
    });
    eachEntry(t, "singleTracks", label, error, [&](JsonFields& f) {
        TrafficLayout::SingleTrack s;
        s.at = onRoute(f, "at", routeLength);
        s.length = f.within("length", 40.0f, kFarthestStart * 4.0f);
        if (f.ok() && s.at + s.length > routeLength) f.fail("length", "runs past the route's end");
        s.cars = f.integer("cars", 1, 8);
        s.speed = f.within("speed", kSlowest, kFastest);
        out.singleTracks.push_back(s);
    });
    eachEntry(t, "flyObstacles", label, error, [&](JsonFields& f) {
        TrafficLayout::FlyObstacles o;
        o.at = onRoute(f, "at", routeLength);
        o.side = side(f, "side");
        o.count = f.integer("count", 1, 12);
        out.flyObstacles.push_back(o);
    });
    eachEntry(t, "jumps", label, error, [&](JsonFields& f) { out.jumps.push_back(onRoute(f, "at", routeLength)); });
    // Without the field, out keeps the value it came with, Buffer for a fresh layout.
    if (t.optional("runOffEnd"))
        out.runOffEnd = t.text("runOffEnd", {"buffer", "wreck"}) == "wreck" ? TrafficLayout::RunOffEnd::Wreck
                                                                            : TrafficLayout::RunOffEnd::Buffer;
    t.refuseUnknown();
}
