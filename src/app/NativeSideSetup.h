#pragma once

#include "platform/NativeFunctionalities.h"
#include "platform/desktop/DesktopNativeSide.h"
#include "services/StudioSettings.h"

namespace engine {
class Runtime;
}

// The desktop native side as this game uses it: store and share pages from the
// studio settings, the window's clipboard, the settings page's reminder switch, the
// menu's rounded boxes, and the game's pages held still while a native panel is up.
DesktopNativeSide::Setup nativeSideSetup(const StudioSettings& settings, engine::Runtime& runtime);

// Answers of the native side, from any thread, delivered as named messages at the
// start of the next frame.
MessageSender postedMessages(engine::Runtime& runtime);
