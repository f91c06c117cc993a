#include "scenes/LevelWorldLoader.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelRefusal.h"
#include "scenes/LevelScenery.h"
#include "scenes/StationDressing.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TracksideLayout.h"
#include "state/LevelData.h"

void LevelWorldLoader::awake() {
    if (built_) return;
    built_ = true;
    const engine::GameObject* data = gameObject().findChild("LevelData");
    const LevelData* levelData = data ? data->getComponent<LevelData>() : nullptr;
    std::string error;
    auto layout = loadLevelLayout(engine::Resources::shared(), level, error);
    if (layout && levelData)
        checkStopsAgainstCatalogue(*layout, levelData->mi_NoOfStops, levelLayoutFile(level), error);
    if (!error.empty()) {
        spdlog::error("level {} cannot be played: {}", level, error);
        LevelRefusal::show(gameObject().scene(), error);
        return;
    }
    engine::GameObject& stops = LevelWorldBuilder::build(gameObject(), *layout);
    LevelScenery::build(gameObject(), *layout);
    auto passengers = StationDressing::build(gameObject(), *layout);

    if (GamePlayManager* manager = GamePlayManager::Instance) {
        manager->_StationTrigger.clear();
        manager->_StationRoadBlocker.clear();
        engine::GameObject* blockers = gameObject().findChild("RoadBlockers");
        for (std::size_t i = 0; i < stops.childCount(); ++i) {
            manager->_StationTrigger.push_back(stops.child(i).findChild("StationStop"));
            manager->_StationRoadBlocker.push_back(blockers && i < blockers->childCount() ? &blockers->child(i)
                                                                                          : nullptr);
        }
        manager->_scrTrackChangeHandlerInOrder.clear();
        if (engine::GameObject* switches = gameObject().findChild("Switches"))
            for (std::size_t i = 0; i < switches->childCount(); ++i)
                manager->_scrTrackChangeHandlerInOrder.push_back(switches->child(i).getComponent<TrackChangeHandler>());
        manager->_StationCharacters = std::move(passengers);
        manager->TeachControlsOnStart = layout->tutorialControls;
    }
    if (GameTimerHandler::Instance && levelData && !levelData->mf_TimeInSec.empty())
        GameTimerHandler::Instance->UpdateTime(levelData->mf_TimeInSec.front());
}
