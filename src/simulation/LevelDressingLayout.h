#pragma once

#include "simulation/LevelLayout.h"

namespace engine {
class JsonFields;
}

// Reads the parts of a layout that dress the line, all optional: "tutorial"
// ({"controls": bool, "triggers": [{"at", "kind"}]}), "cameraZones" ([{"at",
// "length"}]), "passengers" (one count per station) and "startPassengers" (a count). Errors go to `f` naming the
// field; `routeLength` bounds the places. `label` and `error` are those `f` reports to.
void readLevelDressing(engine::JsonFields& f, LevelLayout& layout, float routeLength, const std::string& label,
                       std::string& error);
