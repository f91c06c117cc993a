#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace engine {

// Reads the fields of one JSON object strictly: each read names its field, missing
// or ill-typed fields become an error naming the document and the field path, and
// refuseUnknown() turns any field nobody read into an error too, so a misspelt
// field in a data file cannot slip through unnoticed. The first error wins; later
// reads return defaults.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string path, const std::string& label, std::string& error);

    bool ok() const { return error_.empty(); }
    std::string path(const std::string& field) const { return path_.empty() ? field : path_ + "." + field; }

    // The field's node, or null (and an error) when it is missing.
    const nlohmann::json* take(const std::string& field);
    // The field's node or null, without an error when it is missing.
    const nlohmann::json* optional(const std::string& field);

    // Every number is finite and within kLargestNumber either way; the calls below
    // narrow that further, and data should give each field the range that makes sense.
    static constexpr float kLargestNumber = 1.0e6f;
    float number(const std::string& field);
    float positive(const std::string& field);
    float atLeast(const std::string& field, float min);
    float within(const std::string& field, float min, float max);
    int integer(const std::string& field, int min, int max);
    bool flag(const std::string& field, bool fallback);
    // A non-empty text; when `allowed` is given, one of those.
    std::string text(const std::string& field, const std::set<std::string>& allowed = {});
    glm::vec3 colour(const std::string& field);  // "#rrggbb"
    // Each coordinate within `largest` either way (above 0 when `mustBePositive`).
    glm::vec3 vec3(const std::string& field, bool mustBePositive, float largest = kLargestNumber);
    // A list field of at most `most` entries; null (and an error) when it is missing,
    // not a list or longer.
    static constexpr std::size_t kMostEntries = 256;
    const nlohmann::json* list(const std::string& field, std::size_t most = kMostEntries);

    void refuseUnknown();
    void fail(const std::string& field, const std::string& why);

private:
    double numeric(const std::string& field);  // any number, unchecked

    const nlohmann::json& object_;
    std::string path_;
    const std::string& label_;
    std::string& error_;
    std::set<std::string> seen_;
};

}  // namespace engine
