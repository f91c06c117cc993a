/*
 * Decides whether the star-rating popup appears after a level: a chain of early exits, each
 * returning false, stands before the single line that activates the popup object.
 */
#include "services/RatePopHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "services/GameDataHandler.h"
#include "services/ServerDataHandler.h"

void RatePopHandler::awake() { Instance = this; }

void RatePopHandler::onDestroy() {
    // Another handler may have taken the pointer in its awake(); only the one it names clears it.
    if (Instance == this) Instance = nullptr;
}

bool RatePopHandler::ShowRatePopUp(int levelNumber) {
    if (!RatePopObj || !ServerDataHandler::Instance || !ServerDataHandler::Instance->BaseData) return false;
    const auto& rate = ServerDataHandler::Instance->BaseData->RatePopUp;
    if (!rate.isEnabled) return false;
    if (std::find(rate.levelNumbers.begin(), rate.levelNumbers.end(), levelNumber) == rate.levelNumbers.end())
        return false;
    if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData || GameDataHandler::Instance->GameData->isRated)
        return false;
    RatePopObj->setActive(true);
    return true;
}
