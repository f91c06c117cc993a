/*
 * Reads the optional tutorial, camera zone and passenger parts of a level file into a LevelLayout.
 * Each list is read entry by entry into the layout, while its places are gathered on the side and
 * then checked together for order and for staying on the route. Reading stops at the first error,
 * which may leave the layout partly filled, so the caller must look at the error before using it.
 */
#include "simulation/LevelDressingLayout.h"

#include <array>
#include <set>
#include <string>
#include <utility>

#include "engine/storage/JsonFields.h"

namespace {

using engine::JsonFields;
using nlohmann::json;
using T = e_INSTRUCTION_TRIGGER;

// Both the accepted names and the lookup from name to kind come from this table, so a new kind
// needs one row here and a larger array size.
constexpr std::array<std::pair<T, const char*>, 6> kKinds{{{T::SpeedTrigger, "speed"},
                                                           {T::ChangeDirectionLeft_Trigger, "directionLeft"},
                                                           {T::ChangeDirectionRight_Trigger, "directionRight"},
                                                           {T::HornTrigger, "horn"},
                                                           {T::StationStopTrigger, "stationStop"},
                                                           {T::AITrainSignalTrigger, "signal"}}};
// Caps the passengers at the start and at each station alike.
constexpr int kMostPassengers = 12;

// Builds the field name used in errors: at("passengers", 2) gives "passengers[2]".
std::string at(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Each stretch [from, from + length] lies on the route and after the one before it.
void checkStretches(JsonFields& f, const std::string& list, const std::vector<std::pair<float, float>>& stretches,
                    float routeLength) {
    // Touching counts as overlapping. After a stretch at 100 with length 50, the next may not
    // start at 150 but just beyond it; on a route of 1000, one at 980 with length 30 ends at 1010
    // and is refused.
    for (std::size_t i = 0; i < stretches.size() && f.ok(); ++i) {
        const auto [from, length] = stretches[i];
        if (from < 0.0f || from + length > routeLength)
            f.fail(at(list, i) + ".at", "lies off the route (0 to " + std::to_string(routeLength) + ")");
        else if (i > 0 && from <= stretches[i - 1].first + stretches[i - 1].second)
            f.fail(at(list, i) + ".at", "must come after the one before it ends");
    }
}

}  // namespace

// Call this after the stations have been read, because the passenger counts are matched against
// l.stations.
void readLevelDressing(JsonFields& f, LevelLayout& l, float routeLength, const std::string& label, std::string& error) {
    if (const json* node = f.optional("tutorial"); node && f.ok()) {
        JsonFields t(*node, "tutorial", label, error);
        l.tutorialControls = t.flag("controls", false);
        std::vector<std::pair<float, float>> places;
        if (const json* triggers = t.optional("triggers") ? t.list("triggers") : nullptr) {
            for (std::size_t i = 0; t.ok() && i < triggers->size(); ++i) {
                JsonFields v((*triggers)[i], at("tutorial.triggers", i), label, error);
                LevelLayout::TutorialTrigger trigger;
                trigger.at = v.number("at");
                std::set<std::string> names;
                for (const auto& [kind, name] : kKinds) names.insert(name);
                const std::string kind = v.text("kind", names);
                // A name that matches no row leaves the trigger's kind at its default.
                for (const auto& [k, name] : kKinds)
                    if (kind == name) trigger.kind = k;
                v.refuseUnknown();
                l.tutorialTriggers.push_back(trigger);
                // A trigger is a point, so its stretch has no length; two triggers at the same
                // place are still refused.
                places.emplace_back(trigger.at, 0.0f);
            }
        }
        checkStretches(t, "triggers", places, routeLength);
        t.refuseUnknown();
    }
    if (const json* zones = f.optional("cameraZones") ? f.list("cameraZones") : nullptr) {
        std::vector<std::pair<float, float>> stretches;
        for (std::size_t i = 0; f.ok() && i < zones->size(); ++i) {
            JsonFields z((*zones)[i], at("cameraZones", i), label, error);
            // Braces evaluate from left to right, so "at" is read before "length".
            const LevelLayout::CameraZone zone{z.number("at"), z.within("length", 1.0f, LevelLayout::kLongestZone)};
            z.refuseUnknown();
            l.cameraZones.push_back(zone);
            stretches.emplace_back(zone.at, zone.length);
        }
        checkStretches(f, "cameraZones", stretches, routeLength);
    }
    // Without the field the layout keeps its default count.
    if (f.optional("startPassengers")) l.startPassengers = f.integer("startPassengers", 0, kMostPassengers);
    if (const json* counts = f.optional("passengers"); counts && f.ok()) {
        if (!counts->is_array() || counts->size() != l.stations.size())
            f.fail("passengers", "must hold one count per station (" + std::to_string(l.stations.size()) + ")");
        // The loop runs only if the size matched, so l.passengers ends up with one count per
        // station, in station order.
        for (std::size_t i = 0; f.ok() && i < counts->size(); ++i) {
            const json& n = (*counts)[i];
            // The type is tested first, so 2.5 or a text is never converted. Comparing as long
            // long before narrowing matters too: 4294967297 is refused here instead of ending up
            // as 1 in an int.
            if (!n.is_number_integer() || n.get<long long>() < 0 || n.get<long long>() > kMostPassengers)
                f.fail(at("passengers", i), "must be a whole number from 0 to " + std::to_string(kMostPassengers));
            else
                l.passengers.push_back(n.get<int>());
        }
    }
}
