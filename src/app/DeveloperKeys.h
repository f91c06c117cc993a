#pragma once

#include "app/AppOptions.h"

namespace engine {
class Input;
}

// The developer's test keys (Space: the train breaks up) reach the game only in a run
// started with --dev-keys: otherwise the keyboard never delivers them, so the key a
// player tries first does nothing.
void applyDeveloperKeys(engine::Input& input, const AppOptions& options);
