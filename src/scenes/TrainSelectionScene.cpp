#include "scenes/TrainSelectionScene.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "state/GlobalVariables.h"

namespace {

class PickTrain : public engine::Component {
public:
    explicit PickTrain(int train) : train_(train) {}
    void start() override {
        GlobalVariables::mCurrentScene = eCURRENT_SCENE::TrainSelection;
        GlobalVariables::i_CurrentTrainSelected = train_;
        GlobalVariables::sSceneToBeLoaded = "GreenIland_theme";
        runtime().loadScene("LoadingScene");
    }

private:
    int train_;
};

}  // namespace

void registerTrainSelectionScene(engine::SceneRegistry& registry, int trainIndex) {
    registry.add("TrainSelection", [trainIndex](engine::SceneBuild& build) {
        build.scene().createObject("TrainSelection").addComponent<PickTrain>(trainIndex);
    });
}
