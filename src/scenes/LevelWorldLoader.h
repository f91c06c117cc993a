#pragma once

#include "engine/core/Component.h"

// On every level object of the level scene: lays the level's world (track, volumes,
// platforms, scenery) the first time the object becomes active, so that of the fifty
// levels only the one played is built, and hands its stations and first clock to the
// level controller.
class LevelWorldLoader : public engine::Component {
public:
    int level = 0;

    void awake() override;

private:
    bool built_ = false;
};
