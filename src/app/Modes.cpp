#include "app/Modes.h"

#include <cstdio>

namespace {

int notAvailableYet(const char* what) {
    std::fprintf(stderr, "railwright: %s is not available yet in this build.\n", what);
    return 2;
}

}  // namespace

int runMode(const AppOptions& options) {
    switch (options.mode) {
        case AppOptions::Mode::Window: return notAvailableYet("the game window");
        case AppOptions::Mode::Screenshot: return notAvailableYet("screenshot mode");
        case AppOptions::Mode::Headless:
            return notAvailableYet(options.autoplay ? "headless autoplay" : "scripted input");
    }
    return 2;
}
