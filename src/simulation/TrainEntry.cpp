#include "simulation/TrainEntry.h"

#include <set>

#include "engine/storage/BoundedJson.h"
#include "engine/storage/Resources.h"

namespace {

using nlohmann::json;

// Walks one JSON object, reading the fields it knows and refusing any other: a
// misspelt field in a train file would otherwise be silently ignored.
class FieldReader {
public:
    FieldReader(const json& object, std::string path, const std::string& label, std::string& error)
        : object_(object), path_(std::move(path)), label_(label), error_(error) {
        if (!object_.is_object()) fail("", "must be an object");
    }

    bool ok() const { return error_.empty(); }

    const json* take(const std::string& field) {
        seen_.insert(field);
        if (!ok()) return nullptr;
        auto it = object_.find(field);
        if (it == object_.end()) {
            fail(field, "is missing");
            return nullptr;
        }
        return &*it;
    }

    float positive(const std::string& field) { return number(field, true); }
    float number(const std::string& field, bool mustBePositive = false) {
        const json* v = take(field);
        if (!v) return 0.0f;
        if (!v->is_number()) {
            fail(field, "must be a number");
            return 0.0f;
        }
        const float f = v->get<float>();
        if (mustBePositive && !(f > 0.0f)) fail(field, "must be a positive number");
        return f;
    }
    int integer(const std::string& field, int min, int max) {
        const json* v = take(field);
        if (!v) return 0;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
            fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
            return 0;
        }
        return v->get<int>();
    }
    std::string text(const std::string& field, const std::set<std::string>& allowed = {}) {
        const json* v = take(field);
        if (!v) return {};
        if (!v->is_string() || v->get<std::string>().empty()) {
            fail(field, "must be a non-empty text");
            return {};
        }
        auto s = v->get<std::string>();
        if (!allowed.empty() && !allowed.count(s)) {
            std::string list;
            for (auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
            fail(field, "must be one of " + list);
        }
        return s;
    }
    glm::vec3 colour(const std::string& field) {
        const std::string s = text(field);
        if (!ok()) return glm::vec3(1.0f);
        unsigned value = 0;
        if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%6x", &value) != 1 ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            fail(field, "must be a colour like \"#d94a3a\"");
            return glm::vec3(1.0f);
        }
        return glm::vec3((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff) / 255.0f;
    }
    glm::vec3 vec3(const std::string& field, bool mustBePositive) {
        const json* v = take(field);
        if (!v) return glm::vec3(0.0f);
        if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !(*v)[2].is_number()) {
            fail(field, "must be three numbers [x, y, z]");
            return glm::vec3(0.0f);
        }
        glm::vec3 out((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
        if (mustBePositive && !(out.x > 0 && out.y > 0 && out.z > 0)) fail(field, "must be three positive numbers");
        return out;
    }
    // Call after every field has been read.
    void refuseUnknown() {
        if (!ok()) return;
        for (auto& [key, _] : object_.items())
            if (!seen_.count(key)) {
                fail(key, "is not a field of a train entry");
                return;
            }
    }
    std::string path(const std::string& field) const { return path_.empty() ? field : path_ + "." + field; }

private:
    void fail(const std::string& field, const std::string& why) {
        if (!error_.empty()) return;
        const std::string where = path(field);
        error_ = label_ + ": " + (where.empty() ? "the entry" : "field '" + where + "'") + " " + why;
    }

    const json& object_;
    std::string path_;
    const std::string& label_;
    std::string& error_;
    std::set<std::string> seen_;
};

TrainEntry::Vehicle readVehicle(FieldReader& parent, const std::string& field, const std::string& label,
                                std::string& error, int* count) {
    TrainEntry::Vehicle v;
    const json* node = parent.take(field);
    if (!node) return v;
    FieldReader r(*node, parent.path(field), label, error);
    if (count) *count = r.integer("count", 0, 12);
    v.length = r.positive("length");
    v.mass = r.positive("mass");
    r.refuseUnknown();
    return v;
}

}  // namespace

glm::vec3 TrainEntry::colour(const std::string& slot) const {
    if (slot == "trim") return trimColour;
    if (slot == "roof") return roofColour;
    if (slot == "dark") return darkColour;
    return bodyColour;
}

std::optional<TrainEntry> parseTrainEntry(std::string_view text, const std::string& label, std::string& error) {
    error.clear();
    std::string parseError;
    auto doc = engine::parseBoundedJson(text, parseError, 16);
    if (!doc) {
        error = label + ": not a valid train entry (" + parseError + ")";
        return std::nullopt;
    }
    TrainEntry t;
    FieldReader r(*doc, "", label, error);
    t.name = r.text("name");
    t.style = r.text("style", {"steam", "diesel", "electric", "solar"});
    if (const json* colours = r.take("colours")) {
        FieldReader c(*colours, "colours", label, error);
        t.bodyColour = c.colour("body");
        t.trimColour = c.colour("trim");
        t.roofColour = c.colour("roof");
        t.darkColour = c.colour("dark");
        c.refuseUnknown();
    }
    t.engine = readVehicle(r, "engine", label, error, nullptr);
    t.car = readVehicle(r, "cars", label, error, &t.carCount);
    if (const json* wheels = r.take("wheels")) {
        FieldReader w(*wheels, "wheels", label, error);
        t.wheelRadius = w.positive("radius");
        t.wheelMass = w.positive("mass");
        t.axlesPerVehicle = w.integer("axlesPerVehicle", 1, 4);
        w.refuseUnknown();
    }
    t.driveConstant = r.integer("driveConstant", 1, 1000000);
    if (const json* doors = r.take("doorSlide")) {
        FieldReader d(*doors, "doorSlide", label, error);
        t.doorSlideX = d.number("x");
        t.doorSlideZ = d.number("z");
        d.refuseUnknown();
    }
    t.lights = r.integer("lights", 0, 8);
    if (const json* parts = r.take("parts")) {
        if (!parts->is_array()) {
            error = label + ": field 'parts' must be a list";
        } else {
            for (std::size_t i = 0; i < parts->size() && error.empty(); ++i) {
                FieldReader p((*parts)[i], "parts[" + std::to_string(i) + "]", label, error);
                TrainEntry::Part part;
                part.name = p.text("name");
                part.onEngine = p.text("on", {"engine", "car"}) == "engine";
                part.shape = p.text("shape", {"box", "cylinder"}) == "cylinder" ? TrainEntry::PartShape::Cylinder
                                                                              : TrainEntry::PartShape::Box;
                part.size = p.vec3("size", true);
                part.offset = p.vec3("offset", false);
                part.colour = p.text("colour", {"body", "trim", "roof", "dark"});
                const std::string role = p.text("role", {"decor", "breakable", "blastable", "thrown"});
                part.role = role == "breakable"   ? TrainEntry::PartRole::Breakable
                            : role == "blastable" ? TrainEntry::PartRole::Blastable
                            : role == "thrown"    ? TrainEntry::PartRole::Thrown
                                                  : TrainEntry::PartRole::Decor;
                p.refuseUnknown();
                t.parts.push_back(part);
            }
        }
    }
    r.refuseUnknown();
    if (!error.empty()) return std::nullopt;
    if (t.wheelRadius * 2.0f >= t.engine.length) {
        error = label + ": field 'wheels.radius' is too large for an engine of length " + std::to_string(t.engine.length);
        return std::nullopt;
    }
    return t;
}

bool TrainCatalogue::load(const engine::Resources& resources, std::string& error) {
    trains_.clear();
    for (int k = 1; k <= kTrainCount; ++k) {
        char name[32];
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
