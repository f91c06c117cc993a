#pragma once

#include <filesystem>

#include "platform/desktop/DesktopGameServices.h"

class NativeOverlay;

namespace engine {
class Runtime;
}

// The desktop game service as this game uses it: its database in the data folder,
// the sync folder from the settings page, the player's name asked on the native
// overlay, the menu-styled pages as its screens, its messages as toasts, and the
// catalogue's counts as the steps of its achievements.
DesktopGameServices::Setup gameServicesSetup(const std::filesystem::path& dataFolder, engine::Runtime& runtime,
                                             NativeOverlay& overlay);
