/*
 * Works out which folders can hold the cloud copy, which one follows the stored choice and how a
 * choice is worded. An empty path means no copy throughout. The list is rebuilt from the disk and
 * the preferences on each call, and nothing here writes the preference, so the caller has to store
 * what next returns.
 */
#include "frontend/CloudFolderChoice.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/storage/Preferences.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"

namespace fs = std::filesystem;

namespace cloudfolder {

namespace {

// The order here is the order in which the button offers the tools.
constexpr const char* kSyncTools[] = {"Dropbox", "Nextcloud", "ownCloud", "Sync", "MEGA", "pCloudDrive"};

}  // namespace

fs::path stored(const engine::Preferences& preferences) { return fs::path(preferences.getString(kPreference, "")); }

std::vector<fs::path> choices(const engine::Preferences& preferences, const fs::path& homeFolder) {
    std::vector<fs::path> found{fs::path()};
    if (!homeFolder.empty())
        for (const char* tool : kSyncTools) {
            // With an error code, a folder that cannot be examined counts as absent instead of
            // throwing.
            std::error_code ec;
            if (fs::is_directory(homeFolder / tool, ec)) found.push_back(homeFolder / tool / kGameFolder);
        }
    const fs::path current = stored(preferences);
    // A stored folder that was not found above is added at the end, so next can always find its
    // place in the round.
    if (!current.empty() && std::ranges::find(found, current) == found.end()) found.push_back(current);
    return found;
}

fs::path next(const engine::Preferences& preferences, const fs::path& homeFolder) {
    const std::vector<fs::path> all = choices(preferences, homeFolder);
    auto at = std::ranges::find(all, stored(preferences));
    // The last choice wraps to the first, which is the empty path. With Dropbox and MEGA present
    // the round is off, Dropbox, MEGA, off.
    if (at == all.end() || ++at == all.end()) return all.front();
    return *at;
}

fs::path home() {
    const char* value = std::getenv("HOME");
    return value && *value ? fs::path(value) : fs::path();
}

std::string label(const fs::path& folder) {
    if (folder.empty()) return languageSetup::getNsetText(gametext::cloud_copy_off);
    // "~/Dropbox/Railwright" is shown by its sync tool's name.
    const fs::path shown = folder.filename() == kGameFolder ? folder.parent_path().filename() : folder.filename();
    std::string wording = languageSetup::getNsetText(gametext::cloud_copy_on);
    // A translation without the placeholder is shown unchanged.
    if (const auto at = wording.find("{0}"); at != std::string::npos) wording.replace(at, 3, shown.string());
    return wording;
}

}  // namespace cloudfolder
