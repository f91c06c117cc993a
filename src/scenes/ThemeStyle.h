#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

// The colours of one scenery set (the catalogue's themeNum): 0 green island, 1 coast,
// 2 desert, 3 snow, 4 city. The values are data, assets/themes.json (assets/ART.md
// says what each colour is for); everything that colours a theme reads them from here.
struct ThemeStyle {
    glm::vec3 ground{0.5f};
    glm::vec3 groundFar{0.5f};  // the lowland beyond the line
    glm::vec3 foliage{0.5f};    // trees, or cactus and shrubs
    glm::vec3 trunk{0.5f};
    glm::vec3 wall{0.5f};  // houses
    glm::vec3 roof{0.5f};
    glm::vec3 skyTop{0.5f};
    glm::vec3 skyHorizon{0.5f};
    float treeDensity = 0.0f;  // trees per 100 m of track on each side
    float houseDensity = 0.0f;
    bool pointedTrees = false;  // firs rather than round crowns
    // The lie of the land (optional in the document; without them they follow the ground).
    glm::vec3 groundHigh{0.5f};  // hill tops
    glm::vec3 rock{0.5f};        // steep banks and the sides of cuttings
    glm::vec3 riverBank{0.5f};   // the valley floor by the water
    glm::vec3 water{0.22f, 0.52f, 0.78f};
    glm::vec3 platform{0.84f, 0.80f, 0.73f};  // the stations' platforms
    float hillHeight = 8.0f;     // metres the land rises and falls around the line

    // The set of that number; a number outside the sets gives the first set.
    static const ThemeStyle& of(int theme);
    static int count();

    // The sets read from a themes document; false and `error` when it is not one.
    static bool parse(const std::string& text, std::vector<ThemeStyle>& out, std::string& error);
};
