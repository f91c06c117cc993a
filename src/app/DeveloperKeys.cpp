/*
 * Withholds the Space key from the game unless devKeys is set.
 */
#include "app/DeveloperKeys.h"

#include "engine/input/Input.h"

void applyDeveloperKeys(engine::Input& input, const AppOptions& options) {
    input.withholdKey(engine::Key::Space, !options.devKeys);
}
