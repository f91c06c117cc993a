#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "level/GamePlayManager.h"
#include "simulation/LevelLayout.h"

class LevelData;

// On every level object of the level scene: lays the level's world (track, volumes,
// platforms, scenery) the first time the object becomes active, so that of the fifty
// levels only the one played is built, and hands its stations and first clock to the
// level controller.
//
// The laying comes in two halves that a background load of the scene runs ahead of
// time, one a frame, for the level it expects to be played: the track with its
// volumes and platforms, then the scenery and the stations' dressing. Each half runs
// once; whatever is still to do when the object wakes is done then.
class LevelWorldLoader : public engine::Component {
public:
    int level = 0;

    void buildTrack();
    void buildScenery();
    void awake() override;

private:
    const LevelData* levelData() const;

    bool trackTried_ = false;
    bool sceneryBuilt_ = false;
    std::optional<LevelLayout> layout_;
    engine::GameObject* stops_ = nullptr;
    std::vector<StationCharacters> passengers_;
};
