#pragma once

#include "engine/core/Component.h"
#include "social/SocialEnums.h"

namespace engine {
class Runtime;
}

// Turns the stored progress counts into achievement numbers: each check reads the
// count its tag names (unlocked levels, trains bought, stars) and, when the
// threshold is met, sends the achievement to the dispatcher. Made on first use, on
// an object of its own that survives scene changes.
class AchievementsHandler : public engine::Component {
public:
    static inline AchievementsHandler* Instance = nullptr;
    static AchievementsHandler& Get(engine::Runtime& runtime);

    void awake() override;
    void onDestroy() override;

    void CheckForAchievements(eACHIEVEMENTSTAG tag);
};
