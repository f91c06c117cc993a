/*
 * Turns the JSON text of a train into a range-checked TrainEntry and fills the catalogue with ten
 * of them. Each nested object gets its own JsonFields reader, and the readers all report through
 * one shared `error` string, so the parser reads on and looks at that string at a few points
 * instead of after every field. The catalogue loads in number order and keeps either the full set
 * or nothing.
 */
#include "simulation/TrainEntry.h"


#include "engine/storage/BoundedJson.h"
#include "engine/storage/JsonFields.h"
#include "engine/storage/Resources.h"
#include "simulation/TrainModel.h"

namespace {

using nlohmann::json;
using engine::JsonFields;

// Serves both "engine" and "cars". The engine passes a null `count`, so "count" is never asked for
// there and is left to refuseUnknown. With no node the vehicle keeps length 0 and mass 0, and the
// caller reads on.
TrainEntry::Vehicle readVehicle(JsonFields& parent, const std::string& field, const std::string& label,
                                std::string& error, int* count) {
    TrainEntry::Vehicle v;
    const json* node = parent.take(field);
    if (!node) return v;
    JsonFields r(*node, parent.path(field), label, error);
    if (count) *count = r.integer("count", 0, 12);
    v.length = r.within("length", 2.0f, 40.0f);
    v.mass = r.within("mass", 100.0f, 200000.0f);
    r.refuseUnknown();
    return v;
}

}  // namespace

glm::vec3 TrainEntry::colour(const std::string& slot) const {
    if (slot == "trim") return trimColour;
    if (slot == "roof") return roofColour;
    if (slot == "dark") return darkColour;
    // Covers "body" and any name that matches no slot.
    return bodyColour;
}

std::optional<TrainEntry> parseTrainEntry(std::string_view text, const std::string& label, std::string& error) {
    // An empty `error` means success further down, so a message left from an earlier call would
    // make a good entry fail.
    error.clear();
    std::string parseError;
    auto doc = engine::parseBoundedJson(text, parseError, 16);
    if (!doc) {
        error = label + ": not a valid train entry (" + parseError + ")";
        return std::nullopt;
    }
    TrainEntry t;
    JsonFields r(*doc, "", label, error);
    t.name = r.text("name");
    t.style = r.text("style", {"steam", "diesel", "electric", "solar"});
    if (const json* look = r.take("look")) {
        JsonFields l(*look, "look", label, error);
        // The accepted names come from train_model's own sets, so a look added there is accepted
        // here without a change.
        t.engineLook = l.text("engine", train_model::engineLooks());
        t.carLook = l.text("cars", train_model::carLooks());
        l.refuseUnknown();
    }
    if (const json* colours = r.take("colours")) {
        JsonFields c(*colours, "colours", label, error);
        t.bodyColour = c.colour("body");
        t.trimColour = c.colour("trim");
        t.roofColour = c.colour("roof");
        t.darkColour = c.colour("dark");
        c.refuseUnknown();
    }
    t.engine = readVehicle(r, "engine", label, error, nullptr);
    t.car = readVehicle(r, "cars", label, error, &t.carCount);
    if (const json* wheels = r.take("wheels")) {
        JsonFields w(*wheels, "wheels", label, error);
        t.wheelRadius = w.within("radius", 0.1f, 2.0f);
        t.wheelMass = w.within("mass", 1.0f, 10000.0f);
        t.axlesPerVehicle = w.integer("axlesPerVehicle", 1, 4);
        w.refuseUnknown();
    }
    t.driveConstant = r.integer("driveConstant", 1, 1000000);
    if (const json* doors = r.take("doorSlide")) {
        JsonFields d(*doors, "doorSlide", label, error);
        t.doorSlideX = d.within("x", -5.0f, 5.0f);
        t.doorSlideZ = d.within("z", -5.0f, 5.0f);
        d.refuseUnknown();
    }
    t.lights = r.integer("lights", 0, 8);
    if (const json* parts = r.list("parts", TrainEntry::kMostParts)) {
        // Stops at the first bad part, and reads none if an earlier field has already failed. The
        // index goes into the path, so the fourth part reports as "parts[3]".
        for (std::size_t i = 0; i < parts->size() && error.empty(); ++i) {
            JsonFields p((*parts)[i], "parts[" + std::to_string(i) + "]", label, error);
            TrainEntry::Part part;
            part.name = p.text("name");
            part.onEngine = p.text("on", {"engine", "car"}) == "engine";
            part.shape = p.text("shape", {"box", "cylinder"}) == "cylinder" ? TrainEntry::PartShape::Cylinder
                                                                          : TrainEntry::PartShape::Box;
            part.size = p.vec3("size", true, TrainEntry::kLargestPart);
            part.offset = p.vec3("offset", false, TrainEntry::kLargestPart);
            part.colour = p.text("colour", {"body", "trim", "roof", "dark"});
            const std::string role = p.text("role", {"decor", "breakable", "blastable", "thrown"});
            // Anything unmatched becomes Decor, so a new role needs a place both in the list of
            // accepted words and in this chain, or it would load as Decor.
            part.role = role == "breakable"   ? TrainEntry::PartRole::Breakable
                        : role == "blastable" ? TrainEntry::PartRole::Blastable
                        : role == "thrown"    ? TrainEntry::PartRole::Thrown
                                              : TrainEntry::PartRole::Decor;
            p.refuseUnknown();
            t.parts.push_back(part);
        }
    }
    // Has to follow the last read from `r`, as it does for the nested readers, because it judges
    // what has not been asked for.
    r.refuseUnknown();
    if (!error.empty()) return std::nullopt;
    // The separate ranges allow a 4 m wheel on a 2 m engine, so the two are compared here, once
    // both are known to be good. For a 2 m engine a radius of 1.0 is refused (2.0 >= 2.0) and 0.9
    // passes (1.8).
    if (t.wheelRadius * 2.0f >= t.engine.length) {
        error = label + ": field 'wheels.radius' is too large for an engine of length " + std::to_string(t.engine.length);
        return std::nullopt;
    }
    return t;
}

// Every failure path empties the list, so a partly loaded catalogue is never left behind. Entries
// are appended in order of k, which is what puts train k at index k - 1.
bool TrainCatalogue::load(const engine::Resources& resources, std::string& error) {
    trains_.clear();
    for (int k = 1; k <= kTrainCount; ++k) {
        char name[32];
        // Pads to two digits: 3 gives "train03", 10 gives "train10". The resource is asked for
        // without an extension; ".json" is added only to the label used in messages.
        std::snprintf(name, sizeof name, "train%02d", k);
        const auto text = resources.loadText(std::string("trains/") + name);
        if (!text.ok) {
            error = "train " + std::to_string(k) + " is missing: " + text.error;
            trains_.clear();
            return false;
        }
        auto entry = parseTrainEntry(text.text, std::string(name) + ".json", error);
        if (!entry) {
            trains_.clear();
            return false;
        }
        trains_.push_back(std::move(*entry));
    }
    return true;
}
