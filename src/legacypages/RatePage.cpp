#include "legacypages/RatePage.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "services/GameDataHandler.h"

namespace {

bool gameRated() {
    return GameDataHandler::Instance && GameDataHandler::Instance->GameData &&
           GameDataHandler::Instance->GameData->isRated;
}

}  // namespace

void RatePage::awake() { Instance = this; }

void RatePage::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool RatePage::listed(AdsManager& front, int level) const {
    // A player who rated through any of the game's questions is not asked again.
    return std::ranges::find(front.rateLevels, level) != front.rateLevels.end() && !front.IsRated() && !gameRated();
}

const std::string& RatePage::message(const AdsManager& front) const { return front.rateMessage; }

int RatePage::unpaidBonus(const AdsManager& front) const { return front.IsRated() ? 0 : front.rateBonus; }

void RatePage::answer() {
    if (AdsManager* older = front()) older->RateGame();  // the store page; pays once a device
    if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
        GameDataHandler::Instance->GameData->isRated = true;
    nextLevelAfter(1.8f);
}
