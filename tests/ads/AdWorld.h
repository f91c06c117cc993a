#pragma once

#include <string>

#include "ScriptedAdNetwork.h"
#include "ads/AdManager.h"
#include "ads/IronSourceHandler.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/ClickEventManager.h"
#include "scenes/StartScene.h"
#include "scenes/TrainSelectionScene.h"
#include "services/FakeStudioPlatform.h"
#include "services/ServerDataHandler.h"
#include "state/GlobalVariables.h"

// The game's start scene as it ships, on a studio server of the test's making and the
// scripted ad network, then the train page, whose buttons ask for rewarded videos.
struct AdWorld {
    static constexpr const char* kServer = "https://studio.example";
    static constexpr float kFrame = 1.0f / 60.0f;

    // The sound device and the store outlive the runtime: tearing the scenes down stops
    // their sources on the one and may still write to the other.
    engine::SilentAudioDevice audio;
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    engine::UiSystem ui{runtime, {1280.0f, 720.0f}};
    FakeStudioPlatform platform;
    ScriptedAdNetwork network;

    AdWorld() {
        GlobalVariables::ResetToInitialValues();
        ClickEventManager::ClearPages();
        engine::Resources::shared().setRoot(RAILWRIGHT_ASSET_DIR);
        runtime.setPreferences(&prefs);
        runtime.setAudio(&audio);
        StudioStart start;
        start.settings.pointAt(kServer);
        start.ads = &network;
        registerStartScene(runtime.sceneRegistry(), platform, start);
        runtime.sceneRegistry().add("BaseScene", [](engine::SceneBuild& b) { b.scene().createObject("Advert"); });
        registerTrainSelectionScene(runtime.sceneRegistry());
    }
    ~AdWorld() { ClickEventManager::ClearPages(); }

    // Starts the game up with this game's document holding `members`; online or not.
    void start(const std::string& members, bool online = true) {
        platform.documents[std::string(kServer) + "/config/" + StudioSettings::builtIn().packageId + ".json"] =
            R"({"version": {"armv7": "0.1.0"})" + (members.empty() ? "" : ", " + members) + "}";
        runtime.loadScene("PluginManager");
        runtime.tick(kFrame);
        platform.probes.at(0)(online);
        run(0.2f);
    }
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) runtime.tick(kFrame);
    }
    AdManager& ads() const { return *AdManager::Instance; }
    IronSourceHandler& adapter() const { return *IronSourceHandler::Instance; }
    BaseData& config() const { return *ServerDataHandler::Instance->BaseData; }
    // What the toast panel shows now.
    std::string toast() const {
        const engine::GameObject* message = runtime.find("Message");
        const auto* text = message ? message->getComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string();
    }
    void openTrainPage() {
        runtime.loadScene("TrainSelection");
        run(1.2f);
    }
    void press(const std::string& name) {
        const auto tap = ui.clickObject(name);
        ASSERT_TRUE(tap.ok) << tap.message;
        run(0.1f);
    }
    int coins() const { return prefs.getInt(GlobalVariables::sTotalCoinsAvaliable); }
};
