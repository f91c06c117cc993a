#include "app/Modes.h"

#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstring>

#include "app/AutoplayMode.h"
#include "app/GameServicesSetup.h"
#include "app/GameSession.h"
#include "app/NativeSideSetup.h"
#include "app/ScreenshotMode.h"
#include "app/ScriptMode.h"
#include "app/HouseAdSetup.h"
#include "app/WindowMode.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Resources.h"
#include "engine/ui/text/Utf8.h"
#include "engine/uioverlay/UiOnScreen.h"
#include "frontend/RenderScaleChoice.h"
#include "platform/LoggingGameServices.h"
#include "platform/LoggingStudioPlatform.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopAttributionClient.h"
#include "platform/desktop/DesktopFacebookClient.h"
#include "platform/desktop/DesktopNativeSide.h"
#include "platform/desktop/DesktopStudioPlatform.h"
#include "playscript/PlayScriptRunner.h"
#include "scenes/LevelPreviewScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/FriendsScene.h"
#include "scenes/LoginScene.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"
#include "social/DataConsent.h"
#include "scenes/TrainSelectionScene.h"

namespace {

// The game opens on the start scene: the service hub starts up and hands over to the
// menu.
const char* const kStartScene = "PluginManager";

// The studio's settings as shipped, on the one server of --studio-server when given.
StudioStart studioStart(const AppOptions& options, const std::filesystem::path& dataFolder) {
    StudioStart start;
    std::string error;
    start.settings = StudioSettings::load(engine::Resources::shared(), error);
    if (!error.empty()) spdlog::error("studio settings: {}; the built-in settings are used", error);
    if (!options.studioServer.empty()) start.settings.pointAt(options.studioServer);
    start.dataFolder = dataFolder;
    return start;
}

// The analytics sinks of this run: the event log in the data folder, and the studio's
// collector when the settings name one (it sends nothing until the player agrees).
DesktopAnalytics::Setup analyticsSetup(const StudioSettings& settings, const std::filesystem::path& dataFolder,
                                       bool online, engine::Runtime& runtime) {
    DesktopAnalytics::Setup setup;
    // Both boxes of the login page ticked (asked on the main thread, at every event).
    setup.consent = [&runtime] { return runtime.hasPreferences() && dataconsent::given(runtime.preferences()); };
    setup.logFolder = dataFolder;
    setup.outbox = dataFolder / "collector-outbox";
    if (online) setup.collectorUrl = settings.analyticsCollector;
    setup.http = settings.limits;
    return setup;
}

bool onLoopback(const std::string& server) {
    for (const char* local : {"http://127.0.0.1", "http://localhost", "https://127.0.0.1", "https://localhost"})
        if (server.starts_with(local) && (server.size() == std::strlen(local) || server[std::strlen(local)] == ':' ||
                                          server[std::strlen(local)] == '/'))
            return true;
    return false;
}

// How the social network's client reaches the app registered with it, when the
// settings name one; its polls wait on the game clock.
DesktopFacebookClient::Online socialLogin(const StudioSettings& settings, engine::net::HttpClient* http,
                                          engine::Runtime& runtime) {
    DesktopFacebookClient::Online online;
    online.appId = settings.facebookAppId;
    online.tokenEndpoint = settings.facebookTokenEndpoint;
    online.graphUrl = settings.facebookGraphUrl;
    online.loginDialog = settings.facebookLoginDialog;
    online.http = http;
    static const char owner = 0;
    online.after = [&runtime](double seconds, std::function<void()> call) {
        runtime.scheduler().invoke(&owner, "SocialLoginPoll", static_cast<float>(seconds), std::move(call));
    };
    return online;
}

void connectNetwork(DesktopStudioPlatform& desktop, const StudioSettings& settings, engine::Runtime& runtime) {
    desktop.connect(std::make_unique<engine::net::HttpClient>(
                        settings.limits, [&runtime](std::function<void()> work) { runtime.post(std::move(work)); }),
                    settings.probeUrl);
}

}  // namespace

int runMode(const AppOptions& options) {
    // Every mode plays on saved progress, so the data folder and its store come first:
    // a second copy of the game on the same folder stops here.
    std::string error;
    int exitCode = 0;
    // The outside world of this build; it outlives the session and its scenes.
    DesktopStudioPlatform desktop;
    LoggingStudioPlatform platform(desktop);
    auto session = GameSession::open(options, error, exitCode);
    if (!session) {
        std::fprintf(stderr, "railwright: %s\n", engine::validUtf8(error).c_str());
        return exitCode;
    }
    // The studio's requests go over the network from here on; the client goes before
    // the runtime it hands its answers to. Runs without a window (headless, a
    // screenshot) play faster than real time and must repeat: they stay offline unless
    // told which studio server to use.
    StudioStart studio = studioStart(options, session->dataFolder().path());
    if (options.mode == AppOptions::Mode::Window || !options.studioServer.empty()) {
        connectNetwork(desktop, studio.settings, session->runtime());
        // The hub's probe is the first request of a start; sent now, it is answered
        // while the window opens instead of holding the first menu frame.
        if (options.sceneName.empty() || options.sceneName == kStartScene) desktop.probeAhead();
    }
    if (options.mode != AppOptions::Mode::Window && !options.studioServer.empty())
        session->networkBusy = [&desktop] { return desktop.awaitingNetwork(); };
    // A studio server on this machine is always within reach, network cable or not.
    if (onLoopback(options.studioServer)) desktop.reachability = [] { return true; };
    struct Disconnect {
        DesktopStudioPlatform& desktop;
        ~Disconnect() { desktop.disconnect(); }
    } disconnect{desktop};
    // The way through the game: start-up, the advert step, the menu, the train
    // selection and the level, with the loading page between the heavy ones.
    auto& scenes = session->runtime().sceneRegistry();
    // The phone's native side, done the PC's way; links the hub opens go the same way.
    SpawnLauncher launcher;
    DesktopNativeSide::Setup nativeSetup = nativeSideSetup(studio.settings, session->runtime());
    nativeSetup.http = [&desktop] { return desktop.http(); };
    DesktopNativeSide native(session->runtime(), launcher, postedMessages(session->runtime()), std::move(nativeSetup));
    desktop.setLinkOpener([&native](const std::string& url) { return native.openAddress(url); });
    studio.native = &native;
    // House ads from the studio's configuration, unless the run asked for none.
    HouseAdNetwork houseAds(session->runtime(), houseAdSource(session->dataFolder().path()));
    houseAds.setTexts(houseAdTexts);
    houseAds.setVideoPlayer(playHouseVideo);
    NoAdNetwork noAds;
    studio.ads = options.noAds ? static_cast<AdNetwork*>(&noAds) : &houseAds;
    // Both analytics services' events go to this build's sinks.
    const bool online = options.mode == AppOptions::Mode::Window || !options.studioServer.empty();
    DesktopAnalytics analytics(analyticsSetup(studio.settings, session->dataFolder().path(), online, session->runtime()));
    // A login from this computer needs the app registered with the social network.
    std::unique_ptr<engine::net::HttpClient> socialHttp;
    if (online && !studio.settings.facebookAppId.empty() && !studio.settings.facebookTokenEndpoint.empty())
        socialHttp = std::make_unique<engine::net::HttpClient>(
            studio.settings.limits, [&runtime = session->runtime()](std::function<void()> work) { runtime.post(std::move(work)); });
    DesktopFacebookClient facebook(analytics, studio.settings.facebookSharePage,
                                   [&native](const std::string& url) { return native.openAddress(url); },
                                   socialLogin(studio.settings, socialHttp.get(), session->runtime()));
    DesktopAttributionClient attribution(analytics);
    studio.facebook = &facebook;
    studio.attribution = &attribution;
    // The game service kept on this computer: the player's profile, scores, achievements
    // and the cloud copy in the chosen sync folder.
    DesktopGameServices localGameServices(
        gameServicesSetup(session->dataFolder().path(), session->runtime(), native.overlay()));
    LoggingGameServices gameServices(localGameServices);
    studio.gameServices = &gameServices;
    registerStartScene(scenes, platform, studio);
    registerBaseScene(scenes);
    registerLoadingScene(scenes);
    registerLoginScene(scenes);
    registerFriendsScene(scenes);
    registerMenuScene(scenes);
    registerTrainSelectionScene(scenes);
    registerLevelScene(scenes);
    registerLevelPreviewScene(scenes, options.level.value_or(1), options.train);
    // Every canvas of every scene is drawn over the 3D view, and the window's touches
    // reach the interface.
    engine::UiOnScreen interface(session->runtime());
    GraphicsSetup setup;
    setup.startScene = kStartScene;
    if (options.mode == AppOptions::Mode::Headless && !options.autoplay)
        return runScriptHeadless(options, *session, kStartScene);
    std::unique_ptr<PlayScriptRunner> script;
    if (!options.scriptFile.empty()) {
        script = loadScriptRunner(options, session->runtime(), exitCode);
        if (!script) return exitCode;
        setup.scriptedInput = [&script](engine::Input& in) { script->feed(in); };
    }
    // With a script, the run's status is the script's once the picture or window is done.
    auto withScript = [&](int status) { return status != 0 || !script ? status : scriptExitStatus(*script, options); };
    setup.graphicsReady = [&](engine::Renderer& renderer) {
        interface.attach(renderer);
        // The player's 3D detail in the window; pictures are always drawn at full size.
        if (options.mode == AppOptions::Mode::Window) renderscale::apply(session->runtime());
    };
    setup.graphicsClosing = [&] { interface.detach(); };
    switch (options.mode) {
        case AppOptions::Mode::Window: {
            setup.screenshotFolder = (session->dataFolder().path() / "screenshots").string();
            setup.pauseOnFocusLoss = options.pauseOnFocusLoss;
            return withScript(runWindow(options, session->runtime(), setup));
        }
        case AppOptions::Mode::Screenshot: {
            // The picture is taken after its frames or when the script ends; a script
            // still going by then has not failed.
            const int status = runScreenshot(options, session->runtime(), setup);
            return script && script->finished() ? withScript(status) : status;
        }
        case AppOptions::Mode::Headless:
            return runAutoplay(options, *session, kStartScene);
    }
    return 2;
}
