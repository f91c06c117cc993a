/*
 * Lays one level's world in two halves, track then scenery, and on waking hands the results to the
 * controller, the station distance panel and the clock. Each half is guarded by a flag, so the
 * halves may be called ahead of time or left to awake(). The optional layout carries the outcome
 * between them: when it is empty, the later stages do nothing.
 */
#include "scenes/LevelWorldLoader.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Resources.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelRefusal.h"
#include "level/StationDistance.h"
#include "scenes/LevelScenery.h"
#include "scenes/StationDressing.h"
#include "simulation/LevelWorldBuilder.h"
#include "simulation/TrackChangeHandler.h"
#include "simulation/TrackRoute.h"
#include "simulation/TracksideLayout.h"
#include "state/LevelData.h"

// Null when the level has no catalogue entry; callers have to check.
const LevelData* LevelWorldLoader::levelData() const {
    const engine::GameObject* data = gameObject().findChild("LevelData");
    return data ? data->getComponent<LevelData>() : nullptr;
}

void LevelWorldLoader::buildTrack() {
    if (trackTried_) return;
    // Set before the load, so a level that failed is not loaded and refused a second time.
    trackTried_ = true;
    const LevelData* data = levelData();
    std::string error;
    layout_ = loadLevelLayout(engine::Resources::shared(), level, error);
    if (layout_ && data) checkStopsAgainstCatalogue(*layout_, data->mi_NoOfStops, levelLayoutFile(level), error);
    // Both the load and the stop check report through this string, so a layout that was read but
    // disagrees with the catalogue is dropped here as well.
    if (!error.empty()) {
        layout_.reset();
        spdlog::error("level {} cannot be played: {}", level, error);
        LevelRefusal::show(gameObject().scene(), error);
        return;
    }
    stops_ = &LevelWorldBuilder::build(gameObject(), *layout_);
}

void LevelWorldLoader::buildScenery() {
    // Makes the order of the halves hold even if the caller never asked for the track.
    buildTrack();
    if (sceneryBuilt_ || !layout_) return;
    sceneryBuilt_ = true;
    // The land, its rivers, bridges and tunnels and the stations' furniture are only
    // looked at: a run that draws nothing (the headless autopilot) does without them.
    if (engine::Renderer::of(gameObject().runtime())) LevelScenery::build(gameObject(), *layout_);
    passengers_ = StationDressing::build(gameObject(), *layout_);
}

void LevelWorldLoader::awake() {
    buildScenery();
    if (!layout_ || !stops_) return;
    engine::GameObject& stops = *stops_;
    const LevelData* data = levelData();

    if (GamePlayManager* manager = GamePlayManager::Instance) {
        // The controller's lists are emptied first, so that no entries remain from before.
        manager->_StationTrigger.clear();
        manager->_StationRoadBlocker.clear();
        engine::GameObject* blockers = gameObject().findChild("RoadBlockers");
        for (std::size_t i = 0; i < stops.childCount(); ++i) {
            manager->_StationTrigger.push_back(stops.child(i).findChild("StationStop"));
            // A station without a blocker still gets an entry, which keeps both lists matched by
            // station index.
            manager->_StationRoadBlocker.push_back(blockers && i < blockers->childCount() ? &blockers->child(i)
                                                                                          : nullptr);
        }
        manager->_scrTrackChangeHandlerInOrder.clear();
        if (engine::GameObject* switches = gameObject().findChild("Switches"))
            for (std::size_t i = 0; i < switches->childCount(); ++i)
                manager->_scrTrackChangeHandlerInOrder.push_back(switches->child(i).getComponent<TrackChangeHandler>());
        // Moves the passengers out, leaving this loader's own list empty.
        manager->_StationCharacters = std::move(passengers_);
        manager->TeachControlsOnStart = layout_->tutorialControls;
    }
    // The driving interface counts down the metres to each station along this route.
    if (engine::GameObject* panel = gameObject().runtime().find("ClockPanel"))
        if (auto* distance = panel->getComponent<StationDistance>()) {
            // One distance along the route per station, in the layout's order.
            std::vector<float> at;
            for (const auto& station : layout_->stations) at.push_back(station.at);
            distance->SetRoute(TrackPath(layout_->route), std::move(at));
        }
    // The clock starts with the first time in the list; with no catalogue entry or an empty list
    // it is left as it is.
    if (GameTimerHandler::Instance && data && !data->mf_TimeInSec.empty())
        GameTimerHandler::Instance->UpdateTime(data->mf_TimeInSec.front());
}
