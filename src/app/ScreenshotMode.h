#pragma once

#include "app/AppOptions.h"
#include "app/WindowMode.h"

// Renders options.frames frames of options.sceneName (or the setup's start scene) at
// options.width x options.height into an offscreen picture, writes it as a PNG to
// options.screenshotFile and returns 0. Returns 2 for an unknown scene or unusable
// options, 1 when nothing can be drawn (no GL 3.3) or the file cannot be written.
// Frames advance by options.frameTime, so the picture is the same on every run.
int runScreenshot(const AppOptions& options, engine::Runtime& runtime, const GraphicsSetup& setup);
int runScreenshot(const AppOptions& options);
