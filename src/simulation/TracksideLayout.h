#pragma once

#include <string>
#include <vector>

#include "simulation/LevelLayout.h"

namespace engine {
class JsonFields;
}

// The trackside devices of a level layout (switches and their windows, signals, level
// crossings), read strictly and checked against the route and against each other, so
// a level that could not be played is refused when it loads, not found out on the line.

// Places along the route must lie on it (0 to `length`) and come in driving order;
// `field` names the list in the message.
void checkAlongRoute(engine::JsonFields& f, const std::string& field, const std::vector<float>& at, float length);

// Reads "switches", "triggers", "signals" and "crossings" (each optional) into `layout`,
// whose route, stations and signs are read already.
void readTrackside(engine::JsonFields& f, LevelLayout& layout, const std::string& label, std::string& error);

// The layout serves the number of stops the level catalogue gives the level.
bool checkStopsAgainstCatalogue(const LevelLayout& layout, int catalogueStops, const std::string& label,
                                std::string& error);
