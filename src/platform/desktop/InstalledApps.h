#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The desktop's own notion of an installed app: a desktop entry whose id is the
// package id, "<package id>.desktop" in the "applications" folder of one of the XDG
// data folders ($XDG_DATA_HOME, by default ~/.local/share, then $XDG_DATA_DIRS, by
// default /usr/local/share:/usr/share). A promoted game installed on the PC counts.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// The XDG data folders in order of preference; only absolute paths.
std::vector<std::filesystem::path> xdgDataFolders(const EnvironmentLookup& env);

// False for a package id with characters a desktop entry id may not have.
bool isDesktopAppInstalled(const std::string& packageId, const EnvironmentLookup& env);

// The process environment.
std::optional<std::string> processEnvironment(const std::string& name);
