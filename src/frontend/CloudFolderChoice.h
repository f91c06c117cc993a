#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Preferences;
}

// The settings page's cloud copy: the folder a sync tool watches where the game
// keeps the copy of its studio data (none, the default, keeps no copy). The button
// goes round the choices: none, then the "Railwright" folder inside each sync
// tool's folder found in the home folder (Dropbox, Nextcloud, ownCloud, Syncthing's
// Sync, MEGA, pCloud), then a folder stored by other means when it is none of those.
namespace cloudfolder {

inline constexpr const char* kPreference = "CloudSyncFolder";
inline constexpr const char* kGameFolder = "Railwright";

std::filesystem::path stored(const engine::Preferences& preferences);
std::vector<std::filesystem::path> choices(const engine::Preferences& preferences, const std::filesystem::path& home);
// The choice after the stored one, round.
std::filesystem::path next(const engine::Preferences& preferences, const std::filesystem::path& home);
// The player's home folder ($HOME), empty when unknown.
std::filesystem::path home();
// What the button says: "Cloud copy: off" or "Cloud copy: Dropbox" (the sync folder's name).
std::string label(const std::filesystem::path& folder);

}  // namespace cloudfolder
