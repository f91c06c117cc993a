/*
 * Turns the JSON text of a level into a checked LevelLayout, or into one error message.
 * loadLevelLayout() finds the text by level number and hands it to parseLevelLayout(), which reads
 * the route first because its length bounds the places of nearly everything after it. The readers
 * share one error string: once it is filled, the loops stop and the layout is dropped at the end.
 */
#include "simulation/LevelLayout.h"

#include <cstdio>

#include "engine/storage/BoundedJson.h"
#include "engine/storage/JsonFields.h"
#include "engine/storage/Resources.h"
#include "simulation/LevelDressingLayout.h"
#include "simulation/TracksideLayout.h"

namespace {

using engine::JsonFields;
using nlohmann::json;

// Any answer but "right" gives Left, also after a failed read; that value does no harm because a
// recorded error discards the whole layout.
LevelLayout::Side side(JsonFields& f, const std::string& field) {
    return f.text(field, {"left", "right"}) == "right" ? LevelLayout::Side::Right : LevelLayout::Side::Left;
}

TrackRoute readRoute(JsonFields& parent, const std::string& label, std::string& error) {
    TrackRoute route;
    const json* node = parent.take("route");
    // The empty route returned here has no length; the caller tests for errors before measuring
    // it.
    if (!node) return route;
    JsonFields r(*node, "route", label, error);
    route.start = r.vec3("start", false, LevelLayout::kFarthestStart);
    route.heading = r.within("heading", -360.0f, 360.0f);
    if (const json* segments = r.list("segments")) {
        for (std::size_t i = 0; i < segments->size() && error.empty(); ++i) {
            JsonFields s((*segments)[i], "route.segments[" + std::to_string(i) + "]", label, error);
            TrackSegment seg;
            const std::string kind = s.text("kind", {"straight", "curve"});
            seg.bridge = s.flag("bridge", false);
            if (kind == "straight") {
                seg.kind = TrackSegment::Kind::Straight;
                seg.length = s.within("length", 1.0f, LevelLayout::kLongestSegment);
            } else {
                seg.kind = TrackSegment::Kind::Curve;
                seg.radius = s.within("radius", 30.0f, LevelLayout::kLongestSegment);
                seg.angle = s.number("angle");
                // Checked only when the fields were read without error, so the first message
                // stands. A turn of -90 or 180 passes; 0, which would not bend at all, and 181 are
                // refused.
                if (s.ok() && (seg.angle == 0.0f || std::abs(seg.angle) > 180.0f))
                    s.fail("angle", "must be a turn of up to 180 degrees either way");
            }
            // Runs after the branch above, when the fields that belong to this kind of segment
            // have been asked for.
            s.refuseUnknown();
            route.segments.push_back(seg);
        }
    }
    r.refuseUnknown();
    return route;
}

}  // namespace

// On failure the result is empty and `error` says why; on success `error` is empty, whatever it
// held before.
std::optional<LevelLayout> parseLevelLayout(std::string_view text, const std::string& label, std::string& error) {
    error.clear();
    std::string parseError;
    auto doc = engine::parseBoundedJson(text, parseError, 16);
    if (!doc) {
        error = label + ": not a valid level layout (" + parseError + ")";
        return std::nullopt;
    }
    LevelLayout l;
    JsonFields f(*doc, "", label, error);
    // The result is dropped: asking for the field is enough for refuseUnknown() to accept it.
    f.optional("notes");  // the designer's own words, for people
    l.level = f.integer("level", 1, 999);
    l.theme = f.integer("theme", 0, 4);
    l.route = readRoute(f, label, error);
    // Measured only for a route that was read without error; otherwise it is 0, and the two checks
    // below are skipped.
    const float length = f.ok() ? l.route.totalLength() : 0.0f;
    if (f.ok() && length <= 0.0f) f.fail("route.segments", "must hold at least one segment");
    // The world is built along the whole route, so its length bounds the level's memory.
    if (f.ok() && length > LevelLayout::kLongestRoute)
        f.fail("route.segments", "add up to " + std::to_string(static_cast<long>(length)) + " m, more than the " +
                                     std::to_string(static_cast<long>(LevelLayout::kLongestRoute)) + " m a route may be");
    l.trainStart = f.atLeast("trainStart", 0.0f);
    l.startSide = side(f, "startSide");

    // Collects the places of one list at a time for checkAlongRoute(), and is cleared before the
    // next list uses it.
    std::vector<float> at;
    if (const json* stations = f.list("stations")) {
        for (std::size_t i = 0; i < stations->size() && f.ok(); ++i) {
            JsonFields s((*stations)[i], "stations[" + std::to_string(i) + "]", label, error);
            LevelLayout::Station st;
            st.at = s.number("at");
            st.side = side(s, "side");
            s.refuseUnknown();
            l.stations.push_back(st);
            at.push_back(st.at);
        }
        if (f.ok() && l.stations.empty()) f.fail("stations", "must hold at least one station");
        // The limit is half a station length short of the route's end, so that a station centred
        // on its place does not run past it.
        checkAlongRoute(f, "stations", at, length - LevelLayout::kStationLength * 0.5f);
        // An empty station list has already failed above, so f.ok() also guards at.front(). If a
        // station were 100 long, a first station at 500 would need a train start below 400.
        if (f.ok() && l.trainStart >= at.front() - LevelLayout::kStationLength)
            f.fail("trainStart", "must lie before the first station");
    }
    at.clear();
    if (const json* limits = f.list("speedLimits")) {
        for (std::size_t i = 0; i < limits->size() && f.ok(); ++i) {
            JsonFields s((*limits)[i], "speedLimits[" + std::to_string(i) + "]", label, error);
            l.speedLimits.push_back({s.number("at"), s.integer("limit", 1, 400)});
            s.refuseUnknown();
            at.push_back(l.speedLimits.back().at);
        }
        checkAlongRoute(f, "speedLimits", at, length);
    }
    at.clear();
    if (const json* zones = f.list("hornZones")) {
        for (std::size_t i = 0; i < zones->size() && f.ok(); ++i) {
            JsonFields s((*zones)[i], "hornZones[" + std::to_string(i) + "]", label, error);
            l.hornZones.push_back({s.number("at"), s.within("length", 1.0f, LevelLayout::kLongestZone), s.number("board")});
            const auto& zone = l.hornZones.back();
            // For a zone at 800 a board at 600 passes, while one at 800 or at -5 is refused.
            if (s.ok() && !(zone.boardAt >= 0.0f && zone.boardAt < zone.at))
                s.fail("board", "must stand on the route before the zone it announces");
            s.refuseUnknown();
            at.push_back(l.hornZones.back().at);
        }
        checkAlongRoute(f, "hornZones", at, length);
    }
    readTrackside(f, l, label, error);
    // Needs the stations and the route length from above, so it cannot move ahead of them.
    readLevelDressing(f, l, length, label, error);
    if (const json* traffic = f.optional("traffic")) readTrafficLayout(*traffic, f, label, error, length, l.traffic);
    // Must come after every reader that takes fields from the top level, or their fields would
    // count as unknown.
    f.refuseUnknown();
    if (!error.empty()) return std::nullopt;
    return l;
}

// Pads to two digits and lets longer numbers grow: 7 gives "level07.json" and 120 gives
// "level120.json".
std::string levelLayoutFile(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    return name;
}

std::optional<LevelLayout> loadLevelLayout(const engine::Resources& resources, int level, std::string& error) {
    const std::string file = levelLayoutFile(level);
    // Cuts the five characters of ".json", since the resource is asked for without its extension:
    // "level07.json" becomes "level07".
    const std::string name = file.substr(0, file.size() - 5);
    const auto text = resources.loadText("levels/" + name);
    if (!text.ok) {
        error = "level " + std::to_string(level) + " has no layout: " + text.error;
        return std::nullopt;
    }
    auto layout = parseLevelLayout(text.text, file, error);
    // The number inside the file must agree with the one in its name, so a file copied to another
    // level without changing the field is refused.
    if (layout && layout->level != level) {
        error = file + ": field 'level' says " + std::to_string(layout->level);
        return std::nullopt;
    }
    return layout;
}
