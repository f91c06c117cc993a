/*
 * Turns a game data record into compact JSON and back, checking sizes and types on the way in. A
 * missing key leaves the default of GameData, while one wrong value refuses the whole text. On
 * refusal the caller gets nullopt, with the reason in error.
 */
#include <nlohmann/json.hpp>

#include "engine/storage/BoundedJson.h"
#include "services/GameData.h"

namespace gamedata {

std::string toJson(const GameData& data) {
    nlohmann::json j;
    j["isRated"] = data.isRated;
    // No list is written as null and an empty list as [], a difference that fromJson keeps.
    j["miniMoregames"] = data.miniMoregames ? nlohmann::json(*data.miniMoregames) : nlohmann::json();
    j["miniMoregamesVersion"] = data.miniMoregamesVersion;
    // Texts come from the file reader, which takes only UTF-8; should one slip through,
    // its bad bytes are replaced rather than thrown on.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<GameData> fromJson(std::string_view text, std::string& error) {
    if (text.size() > kMaxFileBytes) {
        error = "the game data text is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    auto doc = engine::parseBoundedJson(text, error, 8);
    if (!doc) return std::nullopt;
    if (!doc->is_object()) {
        error = "the game data text is not a JSON object";
        return std::nullopt;
    }
    GameData data;
    if (auto it = doc->find("isRated"); it != doc->end()) {
        // The comma operator fills error first, then yields nullopt as the value to return.
        if (!it->is_boolean()) return error = "isRated must be true or false", std::nullopt;
        data.isRated = it->get<bool>();
    }
    if (auto it = doc->find("miniMoregamesVersion"); it != doc->end()) {
        // 3.0 is refused because it is parsed as a floating-point number, and 2147483648 because
        // it is one above INT32_MAX.
        if (!it->is_number_integer() || it->get<long long>() < INT32_MIN || it->get<long long>() > INT32_MAX)
            return error = "miniMoregamesVersion must be a whole number", std::nullopt;
        data.miniMoregamesVersion = it->get<int>();
    }
    if (auto it = doc->find("miniMoregames"); it != doc->end() && !it->is_null()) {
        if (!it->is_array() || it->size() > kMaxListEntries)
            return error = "miniMoregames must be a list of at most " + std::to_string(kMaxListEntries) + " texts",
                   std::nullopt;
        data.miniMoregames.emplace();
        for (const auto& entry : *it) {
            // size() counts bytes, so a text with letters outside ASCII reaches the limit with
            // fewer characters.
            if (!entry.is_string() || entry.get_ref<const std::string&>().size() > kMaxTextBytes)
                return error = "miniMoregames must hold texts of at most " + std::to_string(kMaxTextBytes) + " bytes",
                       std::nullopt;
            data.miniMoregames->push_back(entry.get<std::string>());
        }
    }
    return data;
}

}  // namespace gamedata
