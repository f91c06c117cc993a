#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "ShippedGame.h"
#include "frontend/LoadingPage.h"
#include "frontend/RenderScaleChoice.h"
#include "engine/ui/Text.h"
#include "services/PluginManager.h"
#include "state/GlobalVariables.h"

namespace {

// The game's own scenes, from the start scene on, with the train page that goes
// straight on to the level.
struct GameFlow : ::testing::Test, ShippedGame {
    static std::size_t objectsIn(const engine::Scene& scene) {
        std::size_t n = 0;
        scene.forEachObject([&](engine::GameObject&) { ++n; });
        return n;
    }
    std::map<std::string, int> persistentNames() {
        std::map<std::string, int> names;
        for (const auto& root : runtime.persistentScene().roots()) ++names[root->name()];
        return names;
    }
};

TEST_F(GameFlow, TheStartSceneHandsOverThroughTheAdvertToTheMenu) {
    runtime.loadScene("PluginManager");
    ASSERT_TRUE(reach("MenuScene", 1.0f)) << "in " << runtime.scene().name();
    ASSERT_NE(PluginManager::Instance, nullptr);
    EXPECT_EQ(PluginManager::Instance->startupState(), PluginManager::Startup::HandedOver);
    EXPECT_EQ(persistentNames(), (std::map<std::string, int>{{"PluginManager", 1}, {"ToastCanvas", 1}}));
}

// Menu, train selection, a level and back: the old scenes go, the hub stays once, and
// the second menu holds exactly what the first did.
TEST_F(GameFlow, ARoundThroughTheGameLeavesNothingBehind) {
    runtime.loadScene("PluginManager");
    ASSERT_TRUE(reach("MenuScene", 1.0f));
    ASSERT_TRUE(menuReady());
    const std::size_t menuObjects = objectsIn(runtime.scene());
    const std::size_t menuComponents = runtime.liveComponentCount();

    ClickEventManager::CheckGUIClick(std::string("Play"));
    ASSERT_TRUE(reach("TrainSelection", 6.0f)) << "in " << runtime.scene().name();
    // The level is laid over several frames behind the loading page's bar.
    std::vector<float> bar;
    runUntil(
        [&] {
            engine::GameObject* page = runtime.scene().find("LoadingPage");
            const LoadingPage* loading = page ? page->getComponent<LoadingPage>() : nullptr;
            if (loading && loading->_async && (bar.empty() || bar.back() != loading->_async->progress()))
                bar.push_back(loading->_async->progress());
            return runtime.scene().name() == "GreenIland_theme";
        },
        8.0f);
    ASSERT_EQ(runtime.scene().name(), "GreenIland_theme");
    EXPECT_GE(bar.size(), 4u) << "the bar moves in steps";
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), 1.0f);
    engine::GameObject* played = runtime.scene().find("Level1");
    ASSERT_NE(played, nullptr) << "the first level is played on a fresh store";
    EXPECT_NE(played->findChild("TrainPos"), nullptr);
    runUntil([] { return false; }, 2.0f);
    EXPECT_EQ(runtime.scene().find("MenuPageCanvas", true), nullptr);

    GlobalVariables::sSceneToBeLoaded = "MenuScene";
    runtime.loadScene("LoadingScene");
    ASSERT_TRUE(reach("MenuScene", 8.0f)) << "in " << runtime.scene().name();
    ASSERT_TRUE(menuReady());

    EXPECT_EQ(persistentNames(), (std::map<std::string, int>{{"PluginManager", 1}, {"ToastCanvas", 1}}));
    EXPECT_EQ(runtime.scene().find("LevelEnabler", true), nullptr);
    EXPECT_EQ(objectsIn(runtime.scene()), menuObjects);
    EXPECT_EQ(runtime.liveComponentCount(), menuComponents);
}

// The settings page's 3D detail button steps round its choices, says which is on and
// stores it; a stored value it does not know reads as automatic.
TEST_F(GameFlow, TheSettingsPageStepsThe3DDetailRoundAndStoresIt) {
    prefs.setInt(renderscale::kPreference, 75);
    runtime.loadScene("PluginManager");
    ASSERT_TRUE(reach("MenuScene", 1.0f));
    ASSERT_TRUE(menuReady());
    ClickEventManager::CheckGUIClick(std::string("Settings"));
    ASSERT_TRUE(runUntil([] { return GlobalVariables::mMenuState == eMENU_STATE::Settings; }, 3.0f));
    engine::GameObject* button = runtime.scene().find("RenderScale", true);
    ASSERT_NE(button, nullptr);
    const auto* caption = button->findChild("Label")->getComponent<engine::Text>();
    EXPECT_EQ(caption->text(), "3D: 75%");
    const std::pair<int, const char*> round[] = {{50, "3D: 50%"}, {0, "3D: AUTO"}, {100, "3D: 100%"}, {75, "3D: 75%"}};
    for (const auto& [stored, shown] : round) {
        ClickEventManager::CheckGUIClick(std::string("RenderScale"));
        EXPECT_EQ(prefs.getInt(renderscale::kPreference), stored);
        EXPECT_EQ(caption->text(), shown);
    }
    prefs.setInt(renderscale::kPreference, 33);
    EXPECT_EQ(renderscale::stored(prefs), 0);
    EXPECT_TRUE(renderscale::setting(0).automatic);
    EXPECT_EQ(renderscale::setting(50).scale, 0.5f);
}

}  // namespace
