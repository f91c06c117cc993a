#include "engine/storage/BoundedJson.h"

namespace engine {

std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string& error, int maxDepth) {
    bool tooDeep = false;
    // The callback sees every nesting step before the parser recurses into it, so
    // returning false there keeps the recursion bounded.
    auto guard = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    try {
        nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), guard, true, false);
        if (tooDeep) {
            error = "nested deeper than " + std::to_string(maxDepth) + " levels";
            return std::nullopt;
        }
        return doc;
    } catch (const nlohmann::json::exception& e) {
        error = tooDeep ? "nested deeper than " + std::to_string(maxDepth) + " levels" : std::string(e.what());
        return std::nullopt;
    }
}

}  // namespace engine
