/*
 * Pulls typed, range-checked values out of a JSON object and records the first problem in a string
 * the caller owns. The value readers reach a field through take() or optional(), which note its
 * name in seen_, then check its type and range and call fail() on a mismatch. That error string is
 * also the state: once it is non-empty, ok() is false and later reads yield defaults. Call
 * refuseUnknown() after the last read, since it compares the object's keys with seen_.
 */
#include "engine/storage/JsonFields.h"

#include <cmath>
#include <cstdio>

namespace engine {

using nlohmann::json;

namespace {

// 30, 0.5, 1e+06: a bound as a person writes it.
std::string shown(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

// The object, label and error string are held by reference and must outlive the reader. An error
// already in the string leaves the reader not ok from the start.
JsonFields::JsonFields(const json& object, std::string path, const std::string& label, std::string& error)
    : object_(object), path_(std::move(path)), label_(label), error_(error) {
    if (!object_.is_object()) fail("", "must be an object");
}

// With label "cars.json", path "wheels" and field "mass", the message starts "cars.json: field
// 'wheels.mass'".
void JsonFields::fail(const std::string& field, const std::string& why) {
    if (!error_.empty()) return;
    const std::string where = path(field);
    error_ = label_ + ": " + (where.empty() ? "the document" : "field '" + where + "'") + " " + why;
}

const json* JsonFields::optional(const std::string& field) {
    seen_.insert(field);
    if (!ok()) return nullptr;
    auto it = object_.find(field);
    // A field holding JSON null is present and gives a non-null pointer, so the readers' type
    // checks refuse it instead of treating it as missing.
    return it == object_.end() ? nullptr : &*it;
}

const json* JsonFields::take(const std::string& field) {
    const json* v = optional(field);
    if (!v && ok()) fail(field, "is missing");
    return v;
}

double JsonFields::numeric(const std::string& field) {
    const json* v = take(field);
    if (!v) return 0.0;
    if (!v->is_number()) {
        fail(field, "must be a number");
        return 0.0;
    }
    return v->get<double>();
}

float JsonFields::number(const std::string& field) {
    const double value = numeric(field);
    // Checked as a double before narrowing, so 1e300 becomes an error and not an out-of-range
    // cast; the negated test refuses NaN too.
    if (ok() && !(std::abs(value) <= kLargestNumber))
        fail(field, "must be a number from " + shown(-kLargestNumber) + " to " + shown(kLargestNumber));
    return ok() ? static_cast<float>(value) : 0.0f;
}

float JsonFields::positive(const std::string& field) {
    const float f = number(field);
    // The test sees the narrowed float: 1e-60 has become 0.0f by now and is refused.
    if (ok() && !(f > 0.0f)) fail(field, "must be a positive number");
    return f;
}

float JsonFields::atLeast(const std::string& field, float min) {
    const float f = number(field);
    if (ok() && !(f >= min)) fail(field, "must be at least " + shown(min));
    return f;
}

float JsonFields::within(const std::string& field, float min, float max) {
    const double value = numeric(field);
    if (ok() && !(value >= min && value <= max))
        fail(field, "must be a number from " + shown(min) + " to " + shown(max));
    return ok() ? static_cast<float>(value) : 0.0f;
}

int JsonFields::integer(const std::string& field, int min, int max) {
    const json* v = take(field);
    if (!v) return 0;
    // Compared as long long before narrowing, so 4294967297 is refused and cannot wrap to 1. A
    // value written as 3.0 is stored as floating point and is refused too.
    if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
        fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return 0;
    }
    return v->get<int>();
}

bool JsonFields::flag(const std::string& field, bool fallback) {
    const json* v = optional(field);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        fail(field, "must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string JsonFields::text(const std::string& field, const std::set<std::string>& allowed) {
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
        // The refused text is still returned below, so callers must check ok() before using it.
        fail(field, "must be one of " + list);
    }
    return s;
}

glm::vec3 JsonFields::colour(const std::string& field) {
    const std::string s = text(field);
    if (!ok()) return glm::vec3(1.0f);
    unsigned value = 0;
    // Length, '#' and hex digits are checked first because sscanf's %x alone would accept a sign,
    // leading spaces or fewer digits.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos ||
        std::sscanf(s.c_str() + 1, "%6x", &value) != 1) {
        fail(field, "must be a colour like \"#d94a3a\"");
        return glm::vec3(1.0f);
    }
    // "#d94a3a" is read as 0xd94a3a, giving 217, 74 and 58, which become about 0.85, 0.29 and
    // 0.23.
    return glm::vec3((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff) / 255.0f;
}

glm::vec3 JsonFields::vec3(const std::string& field, bool mustBePositive, float largest) {
    const json* v = take(field);
    if (!v) return glm::vec3(0.0f);
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
        fail(field, "must be three numbers [x, y, z]");
        return glm::vec3(0.0f);
    }
    const glm::dvec3 read((*v)[0].get<double>(), (*v)[1].get<double>(), (*v)[2].get<double>());
    for (int i = 0; i < 3; ++i) {
        const bool fits = mustBePositive ? read[i] > 0.0 && read[i] <= largest : std::abs(read[i]) <= largest;
        if (!fits) {
            fail(field, mustBePositive ? "must be three numbers above 0, at most " + shown(largest)
                                       : "must be three numbers from " + shown(-largest) + " to " + shown(largest));
            return glm::vec3(0.0f);
        }
    }
    return glm::vec3(read);
}

const json* JsonFields::list(const std::string& field, std::size_t most) {
    const json* v = take(field);
    if (v && !v->is_array()) {
        fail(field, "must be a list");
        return nullptr;
    }
    if (v && v->size() > most) {
        fail(field, "holds " + std::to_string(v->size()) + " entries, more than " + std::to_string(most));
        return nullptr;
    }
    return v;
}

void JsonFields::refuseUnknown() {
    if (!ok()) return;
    // A key is known only if some read asked for it, so optional fields must be read on every path
    // before this call.
    for (auto& [key, _] : object_.items())
        if (!seen_.count(key)) {
            fail(key, "is not a known field");
            return;
        }
}

}  // namespace engine
