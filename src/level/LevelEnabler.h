#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Preferences;
}  // namespace engine

// Picks the level layout to play from the stored level sequence when the level scene
// is created, creates the progress keys a level needs and holds the level-wide
// direction flags. Fill `levels_all` before the component wakes (add it to an inactive
// object, fill, activate).
class LevelEnabler : public engine::Component {
public:
    static inline LevelEnabler* mee = nullptr;
    // 1 forwards, -1 backwards.
    static inline int TrainDirection = 1;
    static inline bool ReverseDone = false;
    static inline bool SharedDone = false;

    // The layouts in sequence order: object k is level sequence number k + 1.
    std::vector<engine::GameObject*> levels_all;
    int LevelNo = 1;

    engine::GameObject* _Pause = nullptr;
    engine::GameObject* _GamePlayUI = nullptr;
    engine::GameObject* _SharePopUp = nullptr;

    // The index into levels_all of the layout the stored progress asks for next (the
    // last one played again on a replay), before any range check. Reads only, so a
    // scene being loaded can build that level ahead of time.
    static int StoredLevelIndex(const engine::Preferences& prefs);

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The second entry to the level's button table, for controls bound to this object.
    void OnButtonClick(const std::string& _str);
    void AutoShare();
};
