#pragma once

#include <glm/glm.hpp>

// The colours of one scenery set (the catalogue's themeNum): 0 green island, 1 coast,
// 2 desert, 3 snow, 4 city.
struct ThemeStyle {
    glm::vec3 ground;
    glm::vec3 groundFar;    // the lowland beyond the line
    glm::vec3 foliage;      // trees, or cactus and shrubs
    glm::vec3 trunk;
    glm::vec3 wall;         // houses
    glm::vec3 roof;
    glm::vec3 skyTop;
    glm::vec3 skyHorizon;
    float treeDensity;      // trees per 100 m of track on each side
    float houseDensity;
    bool pointedTrees;      // firs rather than round crowns

    static const ThemeStyle& of(int theme);
};
