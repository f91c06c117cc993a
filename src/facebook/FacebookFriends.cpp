/*
 * Turns the JSON text of a friends answer into a short list of users, passing over entries that do
 * not fit.
 */
#include "facebook/FacebookFriends.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// A value of another type counts as missing, so an id sent as a number becomes empty and its entry
// is dropped.
std::string textOf(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

namespace facebookfriends {

bool usableUserId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

FacebookFriends parseFriends(const std::string& rawResult) {
    FacebookFriends friends;
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const json document = json::parse(rawResult, nullptr, false);
    const auto list = document.is_object() ? document.find("data") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) return friends;
    for (const json& entry : *list) {
        // Counts the users kept, so skipped entries do not use up the limit.
        if (friends.data.size() == kMostFriends) break;
        if (!entry.is_object()) continue;
        User user{textOf(entry, "name"), textOf(entry, "id")};
        if (usableUserId(user.id)) friends.data.push_back(std::move(user));
    }
    return friends;
}

}  // namespace facebookfriends
