/*
 * Reads the scenery sets from themes.json, checks them strictly and hands them out by number. The
 * first call of ThemeStyle::of or ThemeStyle::count loads the document through shipped, which
 * keeps the parsed list for the rest of the run. A document that cannot be read or breaks one rule
 * is dropped whole, and a single built-in set takes its place. The list is therefore never empty,
 * which lets of fall back on the first entry.
 */
#include "scenes/ThemeStyle.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/storage/Resources.h"

namespace {

using nlohmann::json;

// The length test and the spare %c work together: "#12345g" is seven characters long, but its last
// pair gives only 5 and the g lands in `tail`, so four fields are read and it is refused. `out` is
// written only on success.
bool colour(const json& theme, const char* key, glm::vec3& out, std::string& error) {
    const auto it = theme.find(key);
    unsigned r = 0, g = 0, b = 0;
    char tail = 0;
    if (it == theme.end() || !it->is_string() || it->get<std::string>().size() != 7 ||
        std::sscanf(it->get<std::string>().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3) {
        error = std::string("\"") + key + "\" must be a colour written #rrggbb";
        return false;
    }
    // Each channel is scaled from 0..255 to 0..1, so "#6bb24d" (107, 178, 77) becomes about 0.42,
    // 0.70, 0.30.
    out = glm::vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
    return true;
}

// Both ends of the range are accepted, and `out` keeps its old value on failure.
bool number(const json& theme, const char* key, float& out, std::string& error) {
    const auto it = theme.find(key);
    if (it == theme.end() || !it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 100.0) {
        error = std::string("\"") + key + "\" must be a number from 0 to 100";
        return false;
    }
    out = it->get<float>();
    return true;
}

// What the land looks like when the shipped sets cannot be read: plain, but drawn.
std::vector<ThemeStyle> fallback() {
    ThemeStyle plain;
    plain.ground = {0.42f, 0.70f, 0.30f};
    plain.groundFar = {0.36f, 0.62f, 0.27f};
    plain.foliage = {0.22f, 0.55f, 0.24f};
    plain.trunk = {0.40f, 0.27f, 0.16f};
    plain.wall = {0.93f, 0.85f, 0.70f};
    plain.roof = {0.86f, 0.33f, 0.25f};
    plain.skyTop = {0.30f, 0.56f, 0.90f};
    plain.skyHorizon = {0.80f, 0.89f, 0.97f};
    plain.treeDensity = 3.0f;
    plain.houseDensity = 0.5f;
    return {plain};
}

const std::vector<ThemeStyle>& shipped() {
    // The static is initialised once, so the file is read and a failure is logged a single time.
    // References given out by ThemeStyle::of stay valid because the list is never changed
    // afterwards.
    static const std::vector<ThemeStyle> sets = [] {
        std::vector<ThemeStyle> read;
        std::string error;
        const auto file = engine::Resources::shared().loadText("themes.json");
        if (!file.ok) error = file.error;
        if (file.ok && ThemeStyle::parse(file.text, read, error)) return read;
        spdlog::error("scenery sets: {}; every level gets the plain green set", error);
        return fallback();
    }();
    return sets;
}

}  // namespace

// The sets gather in a local list that replaces `out` only when every theme has passed, so a
// failure halfway leaves the caller's list as it was.
bool ThemeStyle::parse(const std::string& text, std::vector<ThemeStyle>& out, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test turns into an error.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("themes") || !doc["themes"].is_array() ||
        doc["themes"].empty()) {
        error = "themes.json must be an object with a non-empty \"themes\" list";
        return false;
    }
    std::vector<ThemeStyle> sets;
    for (const json& theme : doc["themes"]) {
        const std::string where = "theme " + std::to_string(sets.size()) + ": ";
        ThemeStyle s;
        // themeNum must equal the position in the list: the third entry must say 2. ThemeStyle::of
        // relies on this, since it uses the number directly as an index.
        if (!theme.is_object() || !theme.contains("themeNum") || !theme["themeNum"].is_number_integer() ||
            theme["themeNum"].get<long long>() != static_cast<long long>(sets.size())) {
            error = where + "\"themeNum\" must be " + std::to_string(sets.size()) + " (the list is in themeNum order)";
            return false;
        }
        // The chain stops at the first bad key, so `error` names that one.
        bool ok = colour(theme, "ground", s.ground, error) && colour(theme, "groundFar", s.groundFar, error) &&
                  colour(theme, "foliage", s.foliage, error) && colour(theme, "trunk", s.trunk, error) &&
                  colour(theme, "wall", s.wall, error) && colour(theme, "roof", s.roof, error) &&
                  colour(theme, "skyTop", s.skyTop, error) && colour(theme, "skyHorizon", s.skyHorizon, error) &&
                  number(theme, "treeDensity", s.treeDensity, error) &&
                  number(theme, "houseDensity", s.houseDensity, error);
        if (ok && !(theme.contains("pointedTrees") && theme["pointedTrees"].is_boolean())) {
            error = "\"pointedTrees\" must be true or false";
            ok = false;
        }
        if (!ok) {
            error = where + error;
            return false;
        }
        s.pointedTrees = theme["pointedTrees"].get<bool>();
        // These three are derived first so that the optional keys below can replace them. A ground
        // channel of 0.5 gives 0.425 for the hill tops and 0.4 for the river bank; rock is 60%
        // trunk and 40% groundFar.
        s.groundHigh = s.ground * 0.85f;
        s.rock = glm::mix(s.trunk, s.groundFar, 0.4f);
        s.riverBank = s.ground * 0.8f;
        for (auto [key, slot] : {std::pair{"groundHigh", &s.groundHigh}, {"rock", &s.rock},
                                 {"riverBank", &s.riverBank}, {"water", &s.water},
                                 {"platform", &s.platform}})
            if (ok && theme.contains(key)) ok = colour(theme, key, *slot, error);
        if (ok && theme.contains("hillHeight")) ok = number(theme, "hillHeight", s.hillHeight, error);
        if (!ok) {
            error = where + error;
            return false;
        }
        sets.push_back(s);
    }
    out = std::move(sets);
    return true;
}

// With five sets, both -1 and 5 give set 0.
const ThemeStyle& ThemeStyle::of(int theme) {
    const auto& sets = shipped();
    return sets[theme < 0 || theme >= static_cast<int>(sets.size()) ? 0 : static_cast<std::size_t>(theme)];
}

int ThemeStyle::count() { return static_cast<int>(shipped().size()); }
