#pragma once

#include <string>

#include "engine/render/RenderScale.h"

namespace engine {
class Preferences;
class Runtime;
}  // namespace engine

// The settings page's 3D detail: how large the 3D view is drawn, stored as a percentage
// of the screen (0, the default, is automatic: smaller only while the machine cannot
// keep up). The interface is drawn at full size whatever the choice.
namespace renderscale {

inline const std::string kPreference = "RenderScale";

// The stored choice: 0 (automatic), 100, 75 or 50; anything else reads as automatic.
int stored(const engine::Preferences& preferences);
// The next choice the button moves to, round: automatic, 100, 75, 50.
int next(int choice);
// What the button says: "3D: AUTO", "3D: 75%".
std::string label(int choice);
engine::RenderScaleSetting setting(int choice);
// Gives the renderer of a runtime (if it has one) the stored choice.
void apply(engine::Runtime& runtime);

}  // namespace renderscale
