#pragma once

#include <filesystem>
#include <string>

// The sample site's mini-game pictures, named as the game asks for them: for each
// of the studio's three sample games (harbour, summit, metro) a portrait slider
// picture "<name>.jpg", a landscape one "<name>_L.jpg" and an icon "<name>_I.png",
// drawn as a sky, hills, a track and a little train in the game's colours.
bool drawPromoPictures(const std::filesystem::path& folder, std::string& error);
