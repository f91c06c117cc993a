#pragma once

#include <filesystem>

#include "platform/desktop/HouseAdNetwork.h"

// What the desktop's house ads promote: the game the studio's shared configuration
// names for cross-promotion, with the picture and video cached in the data folder.
// Nothing (no fill) until that configuration is loaded or when it names no game.
HouseAdNetwork::Source houseAdSource(std::filesystem::path dataFolder);
// The panel's words in the player's language.
HouseAdTexts houseAdTexts();
// Plays the cached promotion video into the panel on real time (the game is frozen
// behind it); its length, or 0 when it does not play.
float playHouseVideo(engine::GameObject& area, const std::string& path);
