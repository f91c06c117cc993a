#include "scenes/LoadingScene.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/GlobalVariables.h"

namespace {

constexpr float kWait = 2.0f;

class LoadingScreen : public engine::Component {
public:
    void start() override {
        runtime().scheduler().invoke(this, "LoadNext", kWait, [this] { loadNext(); });
    }
    void onDestroy() override { runtime().scheduler().cancelAll(this); }

private:
    void loadNext() {
        auto& registry = runtime().sceneRegistry();
        std::string target = GlobalVariables::sSceneToBeLoaded;
        if (!registry.contains(target)) {
            spdlog::info("loading: no scene '{}' in this build, going to TrainSelection", target);
            target = "TrainSelection";
        }
        spdlog::debug("loading: {}", target);
        if (!runtime().loadSceneAsync(target)) spdlog::error("loading: no scene '{}' to load", target);
    }
};

}  // namespace

void registerLoadingScene(engine::SceneRegistry& registry) {
    registry.add("LoadingScene", [](engine::SceneBuild& build) {
        engine::Scene& scene = build.scene();
        engine::GameObject& root = scene.createObject("LoadingCanvas");
        root.addComponent<engine::Canvas>().scaleWithScreenSize({1280.0f, 720.0f}, 0.5f);
        engine::GameObject& back = root.createChild("Backdrop");
        back.addComponent<engine::RectTransform>().stretch();
        back.addComponent<engine::Image>().setColor({0.06f, 0.09f, 0.16f, 1.0f});
        engine::GameObject& label = root.createChild("LoadingText");
        label.addComponent<engine::RectTransform>().stretch();
        auto& text = label.addComponent<engine::Text>();
        text.setText("LOADING...");
        text.setFontSize(48);
        text.setAlignment(engine::TextAnchor::MiddleCenter);
        scene.createObject("Loader").addComponent<LoadingScreen>();
    });
}
