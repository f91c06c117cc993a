/*
 * Builds a whole game start for promotion tests without a network. A test changes the public
 * fields first, then calls start(), which turns them into served documents, registers the scenes
 * and ticks the runtime until the start scene is left. Afterwards the test drives the game with
 * key() and tap() and looks at the scene, the advert panel or the recorded downloads. Some state
 * is global to the process, so the constructor resets it before each world is used.
 */
#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Picture.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "platform/NativeFunctionalities.h"
#include "promotion/MenuAdHandler_Korvane.h"
#include "scenes/MenuScene.h"
#include "scenes/StartScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/PluginManager.h"
#include "state/GlobalVariables.h"
#include "support/RecordingAnalyticsClients.h"
#include "support/TempFolder.h"

// The outside world of a promotion test: documents and files served from tables,
// every download written down.
struct PromoPlatform : FakeStudioPlatform {
    std::map<std::string, std::string> files;  // url -> body; missing: 404
    std::vector<std::string> downloads;

    void downloadFile(const std::string& url, const std::string& file, FileKind,
                      std::function<void(WebAnswer)> done) override {
        // Recorded before the lookup, so a download that ends in 404 is counted by downloadsOf()
        // too.
        downloads.push_back(url);
        auto it = files.find(url);
        if (it == files.end()) {
            done(WebAnswer{true, 404, {}, {}});
            return;
        }
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before done runs.
        std::ofstream(file, std::ios::binary) << it->second;
        done(WebAnswer{true, 200, {}, {}});
    }
};

struct InstalledApps : NullNativeFunctionalities {
    // Empty at first: no app counts as installed until a test inserts its package id.
    std::set<std::string> installed;
    bool isAppInstalled(const std::string& packageId) override { return installed.count(packageId) > 0; }
};

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG bytes of a plain picture of the given size.
inline std::string pngBytes(const test_support::TempFolder& folder, int w, int h, engine::Rgba8 colour) {
    // Every call uses the same file name, so the bytes are read back before the next picture is
    // made.
    const auto file = folder / "picture.png";
    engine::Picture(w, h, colour).writePng(file.string());
    return readFile(file);
}

// The game's start scene, "BaseScene" and the menu as they ship, on a studio server
// at kServer that the test serves from tables, with the data folder in a temp folder
// and the server clock at a day the test chooses.
struct PromoWorld {
    static constexpr const char* kServer = "https://studio.example";
    static constexpr const char* kPromoted = "com.railwright.harbour";

    // Members are destroyed in reverse order: the folder, platform and preferences outlive the
    // runtime, and the runtime outlives the physics, UI and input built on it. Keep that order
    // when adding members.
    test_support::TempFolder data{"promotion"};
    PromoPlatform platform;
    InstalledApps native;
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    engine::PhysicsWorld physics{runtime};
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    engine::InputSystem input{runtime};
    std::vector<engine::Key> keysToTap;
    StudioSettings settings = StudioSettings::builtIn();
    test_support::RecordingAttributionClient attribution;  // what the analytics heard
    // Raw JSON pasted into the game's document as the value of "MenuAds". Like the fields below,
    // it takes effect when serveDocuments() runs, so set it before start().
    std::string menuAds = "[0]";
    // Only the members of the object; serveDocuments() adds the braces around them.
    std::string miniGames = R"("isEnabled": true, "folderLocation": "https://studio.example/files/",
        "miniGamesPkg": ["com.railwright.harbour", "com.railwright.summit", "com.railwright.metro"], "version": 3)";
    std::vector<std::string> excluded;
    std::string baseDataExtra;  // more fields of this game's document, each with its leading ", "
    // The body served for time.php, with the day before the month, unlike the month-first texts
    // that parseDay reads.
    std::string clock = "26-12-2026#10:00:00";

    PromoWorld() {
        engine::Resources::setSharedRoot(RAILWRIGHT_ASSET_DIR);
        // Globals, click pages and the advert's loaded flag are static and would otherwise carry
        // over from an earlier test in the same process.
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        MenuAdHandler_Korvane::isAdLoaded = false;
        runtime.setPreferences(&prefs);
        // Each queued key is pressed and released in one call, then the queue is emptied so that
        // no key repeats on the next one. The lambda keeps this, so the world must stay at its
        // address.
        input.setEventSource([this](engine::Input& in) {
            for (engine::Key k : keysToTap) in.pressKey(k), in.releaseKey(k);
            keysToTap.clear();
        });
        settings.pointAt(kServer);
        platform.reachable = true;
        const std::string picture = pngBytes(data, 64, 36, {200, 60, 50, 255});
        // The portrait picture and the mp4 named in CommonData.json have no entry here, so they
        // answer 404 unless a test adds them.
        platform.files[std::string(kServer) + "/files/harbour-landscape.png"] = picture;
        for (const char* game : {"harbour", "summit", "metro"}) {
            // These files hold PNG bytes although their name ends in .jpg.
            platform.files[std::string(kServer) + "/files/" + game + "_L.jpg"] = picture;
            platform.files[std::string(kServer) + "/files/" + game + "_I.png"] = pngBytes(data, 16, 16, {9, 9, 9, 255});
        }
    }
    ~PromoWorld() { ClickEventManager::ClearPages(); }

    void serveDocuments() {
        std::string exclude;
        // The ids a and b become "a", "b" with quotes; an empty list leaves nothing between the
        // brackets.
        for (const auto& id : excluded) exclude += (exclude.empty() ? "\"" : ", \"") + id + "\"";
        platform.documents[std::string(kServer) + "/time.php"] = clock;
        platform.documents[std::string(kServer) + "/config/CommonData.json"] =
            R"({"MenuAd": {"excludeMenuAds": [)" + exclude + R"(], "KorvaneAd": {
                 "Landscape_Link": "https://studio.example/files/harbour-landscape.png",
                 "Portrait_Link": "https://studio.example/files/harbour-portrait.png",
                 "PackageName": "com.railwright.harbour"}},
               "MiniMoreGames": {)" + miniGames + R"(},
               "GifAd": {"gameGifLink": "https://studio.example/files/harbour.mp4",
                         "gamePackage": "com.railwright.harbour", "gameName": "Harbour Shunter"}})";
        // The served version equals the game's own. A test that needs another one changes the
        // document after this call, but start() calls it again and overwrites the change.
        platform.documents[std::string(kServer) + "/config/" + settings.packageId + ".json"] =
            R"({"MenuAds": )" + menuAds + R"(, "version": {"armv7": ")" + settings.version + R"("})" + baseDataExtra + "}";
    }

    // One start of the game up to "BaseScene" (or further, when the advert lets it).
    void start(bool online = true) {
        // The documents must be in place before the first tick, since the start scene may ask for
        // them from then on.
        serveDocuments();
        auto& scenes = runtime.sceneRegistry();
        StudioStart start{settings, data.path(), &native};
        start.attribution = &attribution;
        registerStartScene(scenes, platform, start);
        registerBaseScene(scenes);
        registerMenuScene(scenes);
        runtime.loadScene("PluginManager");
        runtime.tick(0.02f);
        // The test answers the latest reachability probe by hand; when none was made, online has
        // no effect.
        if (!platform.probes.empty()) platform.probes.back()(online);
        // At most ten ticks, so a start that never leaves "PluginManager" ends in a failed
        // expectation instead of a hang. The two ticks after the loop give the next scene time to
        // run.
        for (int i = 0; i < 10 && runtime.scene().name() == "PluginManager"; ++i) runtime.tick(0.02f);
        runtime.tick(0.02f);
        runtime.tick(0.02f);
    }
    std::string scene() { return runtime.scene().name(); }
    void key(engine::Key k) {
        keysToTap.push_back(k);
        runtime.tick(0.02f);
        runtime.tick(0.02f);
    }
    bool advertShown() {
        engine::GameObject* panel = runtime.find("MenuAd");
        // The scene is checked too, so a panel of the same name elsewhere does not count.
        return scene() == "BaseScene" && panel && panel->activeInHierarchy();
    }
    int downloadsOf(const std::string& url) const {
        return static_cast<int>(std::count(platform.downloads.begin(), platform.downloads.end(), url));
    }
    void tap(const std::string& name) {
        std::string why;
        const engine::GameObject* object = ui.shownNamed(name, why);
        // On failure this leaves only tap(), with the reason in the message; the calling test
        // carries on.
        ASSERT_NE(object, nullptr) << why;
        const engine::UiGeometry g = ui.geometryOf(*object);
        const glm::vec2 at = g.toScreenPoint(g.rect.center());
        // Both phases use the same touch id and point, which makes a tap rather than a drag.
        ui.events().process({1, engine::UiTouch::Phase::Began, at}, ui.screenSize());
        ui.events().process({1, engine::UiTouch::Phase::Ended, at}, ui.screenSize());
        runtime.tick(0.02f);
    }
};
