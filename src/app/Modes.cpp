#include "app/Modes.h"

#include <cstdio>

#include "app/AutoplayMode.h"
#include "app/GameSession.h"
#include "app/ScreenshotMode.h"
#include "app/StandInServices.h"
#include "app/WindowMode.h"
#include "engine/uioverlay/UiOnScreen.h"
#include "platform/desktop/StandInVideoPanel.h"
#include "scenes/LevelPreviewScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/TrainSelectionScene.h"

namespace {

int notAvailableYet(const char* what) {
    std::fprintf(stderr, "railwright: %s is not available yet in this build.\n", what);
    return 2;
}

}  // namespace

int runMode(const AppOptions& options) {
    // Every mode plays on saved progress, so the data folder and its store come first:
    // a second copy of the game on the same folder stops here.
    std::string error;
    int exitCode = 0;
    auto session = GameSession::open(options, error, exitCode);
    if (!session) {
        std::fprintf(stderr, "railwright: %s\n", error.c_str());
        return exitCode;
    }
    registerLevelPreviewScene(session->runtime().sceneRegistry(), options.level.value_or(1), options.train);
    registerLevelScene(session->runtime().sceneRegistry());
    registerTrainSelectionScene(session->runtime().sceneRegistry());
    if (!session->runtime().sceneRegistry().contains("LoadingScene"))
        registerLoadingScene(session->runtime().sceneRegistry());
    // Rewarded videos are the stand-in panel until the ad network is wired in.
    StandInVideoPanel video(session->runtime());
    StandInServices services(video);
    // Every canvas of every scene is drawn over the 3D view, and the window's touches
    // reach the interface.
    engine::UiOnScreen interface(session->runtime());
    GraphicsSetup setup;
    setup.graphicsReady = [&](engine::Renderer& renderer) { interface.attach(renderer); };
    setup.graphicsClosing = [&] { interface.detach(); };
    switch (options.mode) {
        case AppOptions::Mode::Window: {
            setup.screenshotFolder = (session->dataFolder().path() / "screenshots").string();
            // Until the start-up scenes and the menu exist, the window opens on the level
            // the saved progress has reached.
            setup.startScene = "GreenIland_theme";
            setup.pauseOnFocusLoss = options.pauseOnFocusLoss;
            return runWindow(options, session->runtime(), setup);
        }
        case AppOptions::Mode::Screenshot:
            return runScreenshot(options, session->runtime(), setup);
        case AppOptions::Mode::Headless:
            if (options.autoplay) return runAutoplay(options, *session);
            return notAvailableYet("scripted input");
    }
    return 2;
}
