/*
 * Checks one stored count against a fixed threshold and, once it is reached, asks the external
 * dispatcher to submit the matching achievement. ruleOf() maps a tag to the preference key, the
 * threshold and the achievement, and CheckForAchievements() applies that rule. Nothing here
 * remembers what was sent, so a later check of the same tag submits again.
 */
#include "social/AchievementsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "social/ExternalInterfaceHandler.h"
#include "state/GlobalVariables.h"

namespace {

// `key` points at the string in GlobalVariables and owns nothing.
struct Rule {
    const std::string* key;  // the stored count
    int threshold;
    eACHIEVEMENTS_STATE achievement;
};

Rule ruleOf(eACHIEVEMENTSTAG tag) {
    const std::string& levels = GlobalVariables::sTotalUnlockedLevels;
    const std::string& stars = GlobalVariables::sTotalStarsGained;
    using A = eACHIEVEMENTS_STATE;
    switch (tag) {
        case eACHIEVEMENTSTAG::Unlock_Level_6:
            return {&levels, 6, A::Achievement1};
        case eACHIEVEMENTSTAG::Unlock_Level_11:
            return {&levels, 11, A::Achievement2};
        case eACHIEVEMENTSTAG::Unlock_Level_16:
            return {&levels, 16, A::Achievement3};
        case eACHIEVEMENTSTAG::Unlock_Level_21:
            return {&levels, 21, A::Achievement4};
        case eACHIEVEMENTSTAG::Unlock_Level_26:
            return {&levels, 26, A::Achievement5};
        case eACHIEVEMENTSTAG::Unlock_Level_31:
            return {&levels, 31, A::Achievement6};
        case eACHIEVEMENTSTAG::Unlock_AllTrains:
            return {&GlobalVariables::sTotalTrainsUnlocked, GlobalVariables::iTotalTrainsAvalaiable, A::Achievement7};
        case eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars:
            return {&stars, 105, A::Achievement10};
        case eACHIEVEMENTSTAG::Collect_50_Stars:
            return {&stars, 50, A::Achievement8};
        case eACHIEVEMENTSTAG::Collect_100_Stars:
            return {&stars, 100, A::Achievement9};
    }
    // Reached by a value that matches no case; None makes the caller stop before it compares the
    // count with the threshold of 0.
    return {&stars, 0, A::None};
}

}  // namespace

// Returns the existing handler if there is one, so repeated calls do not create more objects;
// `Instance` itself is set in awake().
AchievementsHandler& AchievementsHandler::Get(engine::Runtime& runtime) {
    if (Instance) return *Instance;
    engine::GameObject& object = runtime.createObject("AchievementsHandler");
    runtime.dontDestroyOnLoad(object);
    return object.addComponent<AchievementsHandler>();
}

void AchievementsHandler::awake() { Instance = this; }

// The comparison keeps a handler that has since been replaced from clearing its successor's
// pointer.
void AchievementsHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AchievementsHandler::CheckForAchievements(eACHIEVEMENTSTAG tag) {
    if (!runtime().hasPreferences()) return;
    const Rule rule = ruleOf(tag);
    if (rule.achievement == eACHIEVEMENTS_STATE::None) return;
    // The threshold itself is enough: for Unlock_Level_6, a stored 5 returns here and a stored 6
    // submits Achievement1.
    if (runtime().preferences().getInt(*rule.key) < rule.threshold) return;
    // The dispatcher stores the empty data and null callback too, so they replace those of any
    // earlier request.
    ExternalInterfaceHandler::Get(runtime()).OnExternalCallFromGame(eBUTTON_CALL_STATE::SubmitAchievement, "", nullptr,
                                                                    rule.achievement);
}
