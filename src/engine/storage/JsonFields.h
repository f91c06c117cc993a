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

    float number(const std::string& field);
    float positive(const std::string& field);
    float atLeast(const std::string& field, float min);
    int integer(const std::string& field, int min, int max);
    bool flag(const std::string& field, bool fallback);
    // A non-empty text; when `allowed` is given, one of those.
    std::string text(const std::string& field, const std::set<std::string>& allowed = {});
    glm::vec3 colour(const std::string& field);  // "#rrggbb"
    glm::vec3 vec3(const std::string& field, bool mustBePositive);
    // A list field; null (and an error) when it is missing or not a list.
    const nlohmann::json* list(const std::string& field);

    void refuseUnknown();
    void fail(const std::string& field, const std::string& why);

private:
    const nlohmann::json& object_;
    std::string path_;
    const std::string& label_;
    std::string& error_;
    std::set<std::string> seen_;
};

}  // namespace engine
