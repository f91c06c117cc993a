#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// A track switch: `_CurrentTrack` holds the pieces of the straight-on route through
// the switch, `_NewTrack` those of the branch. Which route the wheels follow is
// decided by whose colliders are on.
class TrackChangeHandler : public engine::Component {
public:
    engine::GameObject* _CurrentTrack = nullptr;
    engine::GameObject* _NewTrack = nullptr;

    void start() override;
    // Throws the switch onto the branch. One way: nothing throws it back.
    void OnChangeTrackClick();

private:
    static void setCollidersOf(engine::GameObject& piece, bool on);
};
