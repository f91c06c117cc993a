/*
 * Reads the four optional device lists of a level and refuses a layout whose devices do not fit
 * the route or each other. Each list goes through the same steps: an entry is read and checked by
 * itself, stored in the layout, and its distance collected so that the whole list can be checked
 * for range and order. One path, built from the route already in the layout, serves all of them.
 * Windows are matched with switches last, since that needs both lists. Failures are reported
 * through the JSON reader and the error string its nested readers share.
 */
#include "simulation/TracksideLayout.h"

#include <cmath>

#include "engine/storage/JsonFields.h"
#include "simulation/TrackBuilder.h"

namespace {

using engine::JsonFields;
using nlohmann::json;

// Centre lines closer than this would put one line's guides in the other's gauge.
constexpr float kClearance = 2.3f;
constexpr float kShortestSiding = 20.0f;
// Also bounds the walk in forkProblem, which follows the route to 20 m past the siding's end in
// steps of 2 m: at most 220 m, or about 111 points.
constexpr float kLongestSiding = 200.0f;
// A signal is seen, and turns red, no further off than this.
constexpr float kLongestAlert = 400.0f;
constexpr float kLongestGateWarning = 300.0f;

// A missing field gives null, which the readers take as an empty list and return without
// complaint.
const json* optionalList(JsonFields& f, const std::string& field) {
    return f.optional(field) ? f.list(field) : nullptr;
}

// Names an entry as JSON counts it, from 0: the third switch is "switches[2]".
std::string item(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Everything except "right" comes back as Left, so the refusal of other words rests on the list of
// allowed words given to text().
eDIRECTION_TO_CHANGE direction(JsonFields& f, const std::string& field) {
    return f.text(field, {"left", "right"}) == "right" ? eDIRECTION_TO_CHANGE::Right : eDIRECTION_TO_CHANGE::Left;
}

const char* name(eDIRECTION_TO_CHANGE d) { return d == eDIRECTION_TO_CHANGE::Right ? "right" : "left"; }

// Why the route cannot fork at `s`, or nothing: it has to leave the straight siding
// towards the branch side within the switch and stay clear of it to the siding's end.
std::string forkProblem(const TrackPath& path, const LevelLayout::Switch& s) {
    const TrackPoint fork = path.at(s.at);
    const glm::vec3 right = TrackPath::rightOf(fork.tangent);
    // Turns the sideways distance into one that is positive towards the branch. For a left branch,
    // a route 3 m to the left gives -3 * -1 = 3 and passes; for a right branch the same route
    // gives -3 and is refused.
    const float side = s.branch == eDIRECTION_TO_CHANGE::Right ? 1.0f : -1.0f;
    const float switchEnd = s.at + TrackBuilder::kSwitchLength;
    // The reasons begin with a verb because they are reported after the name of the entry. The 10
    // m keep some route beyond the switch itself.
    if (switchEnd + 10.0f > path.length()) return "lies too close to the end of the route";
    const float lateral = glm::dot(path.at(switchEnd).position - fork.position, right) * side;
    if (lateral < kClearance)
        return std::string("needs the route to curve ") + name(s.branch) + " away from the siding within " +
               std::to_string(static_cast<int>(TrackBuilder::kSwitchLength)) + " m";
    // The check begins at the switch's end because nearer the fork the two lines are bound to be
    // close together. It goes on 20 m past the siding, or to the end of the route if that comes
    // first.
    for (float d = switchEnd; d <= std::min(path.length(), switchEnd + s.siding + 20.0f); d += 2.0f) {
        const glm::vec3 rel = path.at(d).position - fork.position;
        // The siding is a straight piece from the fork, so the projection is held between its two
        // ends. With a siding of 50 m, a point 60 m along is measured from the buffer end at 50,
        // not from an imagined extension.
        const float along = std::clamp(glm::dot(rel, fork.tangent), 0.0f, s.siding);
        const glm::vec3 nearest = fork.position + fork.tangent * along;
        if (glm::length(path.at(d).position - nearest) < kClearance) return "has the route come back over its siding";
    }
    return {};
}

void readSwitches(JsonFields& f, LevelLayout& l, const TrackPath& path, const std::string& label, std::string& error) {
    const json* list = optionalList(f, "switches");
    if (!list) return;
    std::vector<float> at;
    for (std::size_t i = 0; i < list->size() && f.ok(); ++i) {
        JsonFields s((*list)[i], item("switches", i), label, error);
        LevelLayout::Switch sw;
        sw.at = s.number("at");
        sw.branch = direction(s, "branch");
        sw.siding = s.atLeast("siding", kShortestSiding);
        // Checked once the entry has read well, since a failed read leaves no length worth
        // judging. The cast keeps decimals out of the message.
        if (s.ok() && sw.siding > kLongestSiding)
            s.fail("siding", "must be at most " + std::to_string(static_cast<int>(kLongestSiding)) + " m");
        s.refuseUnknown();
        l.switches.push_back(sw);
        at.push_back(sw.at);
    }
    // Has to come before the fork check, which looks up path points at these distances and so
    // relies on their lying on the route.
    checkAlongRoute(f, "switches", at, path.length());
    for (std::size_t i = 0; i < l.switches.size() && f.ok(); ++i) {
        const std::string problem = forkProblem(path, l.switches[i]);
        if (!problem.empty()) f.fail(item("switches", i), problem);
    }
}

void readTriggers(JsonFields& f, LevelLayout& l, float length, const std::string& label, std::string& error) {
    const json* list = optionalList(f, "triggers");
    if (!list) return;
    std::vector<float> at;
    for (std::size_t i = 0; i < list->size() && f.ok(); ++i) {
        JsonFields t((*list)[i], item("triggers", i), label, error);
        LevelLayout::Trigger trigger;
        const std::string kind = t.text("kind", {"DirectionChangeEnable", "DirectionChangeDisable"});
        trigger.at = t.number("at");
        if (kind == "DirectionChangeEnable") {
            trigger.kind = eTRIGGER_STATE::DirectionChangeEnable;
            trigger.direction = direction(t, "direction");
            // Without the field the trigger keeps the default its type gives it.
            if (t.optional("fakeDirection")) trigger.fakeDirection = direction(t, "fakeDirection");
        } else {
            trigger.kind = eTRIGGER_STATE::DirectionChangeDisable;
        }
        // Comes after the fields have been asked for, as that is how the reader knows them. A
        // DirectionChangeDisable entry with a "direction" is therefore refused.
        t.refuseUnknown();
        l.triggers.push_back(trigger);
        at.push_back(trigger.at);
    }
    checkAlongRoute(f, "triggers", at, length);
}

// Every window arms the switch that follows it (before the next window) and shows its
// branch; every switch has its window.
void checkWindows(JsonFields& f, const LevelLayout& l) {
    // The distances are ascending, because readTriggers has checked the order of the list they are
    // taken from.
    std::vector<float> windows;
    for (const auto& t : l.triggers)
        if (t.kind == eTRIGGER_STATE::DirectionChangeEnable) windows.push_back(t.at);
    std::size_t w = 0;
    for (std::size_t i = 0; i < l.triggers.size() && f.ok(); ++i) {
        const auto& t = l.triggers[i];
        if (t.kind != eTRIGGER_STATE::DirectionChangeEnable) continue;
        // The last window has no successor, so a distance beyond any route stands in and it may
        // reach up to the final switch.
        const float nextWindow = w + 1 < windows.size() ? windows[w + 1] : 1e9f;
        // Counts windows alone, so it has to stay below the skip above to keep step with the list
        // of distances.
        ++w;
        const LevelLayout::Switch* ahead = nullptr;
        for (const auto& s : l.switches)
            if (s.at > t.at && s.at < nextWindow) {
                // Switches are in driving order, so the first match is the nearest. With windows
                // at 100 and 300 and a single switch at 350, the window at 100 finds nothing and
                // is refused.
                ahead = &s;
                break;
            }
        if (!ahead)
            f.fail(item("triggers", i), "is a switch window without a switch ahead of it");
        else if (ahead->branch != t.direction)
            f.fail(item("triggers", i), std::string("shows the way ") + name(t.direction) +
                                            " but the switch ahead branches " + name(ahead->branch));
    }
    for (std::size_t i = 0; i < l.switches.size() && f.ok(); ++i) {
        // The search starts after the previous switch, so one window cannot serve two: with a
        // window at 100 and switches at 150 and 250, the second is refused. The -1 lets a window
        // at 0 count for the first switch.
        const float previous = i > 0 ? l.switches[i - 1].at : -1.0f;
        bool armed = false;
        for (float at : windows) armed = armed || (at > previous && at < l.switches[i].at);
        if (!armed) f.fail(item("switches", i), "has no switch window before it");
    }
}

void readSignals(JsonFields& f, LevelLayout& l, float length, const std::string& label, std::string& error) {
    const json* list = optionalList(f, "signals");
    if (!list) return;
    std::vector<float> at;
    for (std::size_t i = 0; i < list->size() && f.ok(); ++i) {
        JsonFields s((*list)[i], item("signals", i), label, error);
        LevelLayout::Signal signal;
        signal.at = s.number("at");
        // Asked for separately so that a signal without an alert gets a message of its own, naming
        // the signal.
        if (s.ok() && !s.optional("alertAt")) f.fail(item("signals", i), "has no alert volume (field 'alertAt')");
        signal.alertAt = s.number("alertAt");
        signal.redTime = s.within("redTime", 0.0f, 600.0f);
        // For a signal at 500 the alert may lie from 100 up to, but not at, 500.
        if (s.ok() && (signal.alertAt >= signal.at || signal.at - signal.alertAt > kLongestAlert))
            s.fail("alertAt",
                   "must lie up to " + std::to_string(static_cast<int>(kLongestAlert)) + " m before the signal");
        // The current signal is not stored yet, so back() is the one before it, and i > 0 makes
        // sure there is one. Alert stretches of neighbouring signals thus cannot overlap.
        if (s.ok() && (signal.alertAt < 0.0f || (i > 0 && signal.alertAt <= l.signals.back().at)))
            s.fail("alertAt", "must lie on the route after the signal before it");
        s.refuseUnknown();
        l.signals.push_back(signal);
        at.push_back(signal.at);
    }
    // Each signal lies after its alert, and each alert after the signal before, so what is left to
    // catch here is a signal past the end of the route.
    checkAlongRoute(f, "signals", at, length);
}

void readCrossings(JsonFields& f, LevelLayout& l, float length, const std::string& label, std::string& error) {
    const json* list = optionalList(f, "crossings");
    if (!list) return;
    std::vector<float> at;
    for (std::size_t i = 0; i < list->size() && f.ok(); ++i) {
        JsonFields c((*list)[i], item("crossings", i), label, error);
        LevelLayout::Crossing crossing;
        crossing.at = c.number("at");
        crossing.closeAt = c.number("closeAt");
        // The same rule as for signals with a shorter reach: gates at 800 may begin to close from
        // 500 up to, but not at, 800.
        if (c.ok() && (crossing.closeAt >= crossing.at || crossing.at - crossing.closeAt > kLongestGateWarning))
            c.fail("closeAt", "must lie up to " + std::to_string(static_cast<int>(kLongestGateWarning)) +
                                  " m before the crossing");
        if (c.ok() && (crossing.closeAt < 0.0f || (i > 0 && crossing.closeAt <= l.crossings.back().at)))
            c.fail("closeAt", "must lie on the route after the crossing before it");
        c.refuseUnknown();
        l.crossings.push_back(crossing);
        at.push_back(crossing.at);
    }
    checkAlongRoute(f, "crossings", at, length);
}

}  // namespace

void checkAlongRoute(JsonFields& f, const std::string& field, const std::vector<float>& at, float length) {
    // Both ends of the route are allowed, but two equal distances are not: 100 followed by 100
    // fails on the second. An empty list passes.
    for (std::size_t i = 0; i < at.size() && f.ok(); ++i) {
        if (at[i] < 0.0f || at[i] > length)
            f.fail(field + "[" + std::to_string(i) + "].at",
                   "lies off the route (0 to " + std::to_string(length) + ")");
        else if (i > 0 && at[i] <= at[i - 1])
            f.fail(field + "[" + std::to_string(i) + "].at", "must come after the one before it");
    }
}

void readTrackside(JsonFields& f, LevelLayout& l, const std::string& label, std::string& error) {
    // After an earlier failure the route may be incomplete, so no path is built from it.
    if (!f.ok()) return;
    const TrackPath path(l.route);
    readSwitches(f, l, path, label, error);
    readTriggers(f, l, path.length(), label, error);
    readSignals(f, l, path.length(), label, error);
    readCrossings(f, l, path.length(), label, error);
    checkWindows(f, l);
}

bool checkStopsAgainstCatalogue(const LevelLayout& l, int catalogueStops, const std::string& label,
                                std::string& error) {
    // The count must match exactly. On success the error string is left as it was; on failure it
    // is written directly, as no JSON reader is at hand here.
    if (static_cast<int>(l.stations.size()) == catalogueStops) return true;
    error = label + ": field 'stations' holds " + std::to_string(l.stations.size()) +
            " stations but the level catalogue gives level " + std::to_string(l.level) + " " +
            std::to_string(catalogueStops) + " stops";
    return false;
}
