/*
 * Answers the game's service requests on the desktop: a rewarded video goes to the given player,
 * the other requests only to the log. A request names its reward kind; that kind picks the
 * placement name to show and, once the video completes, the page that gets paid. While a video is
 * up the pages are marked as covered, and both ways of ending it lift the mark.
 */
#include "app/StandInServices.h"

#include <spdlog/spdlog.h>

#include "frontend/ClickEventManager.h"
#include "level/LevelCompletePage.h"
#include "platform/RewardedVideo.h"
#include "selection/TrainSelectionHandler.h"

StandInServices::StandInServices(RewardedVideo& video) : video_(video) {
    // The first instance keeps the slot; a later one leaves it alone, and the destructor clears it
    // only for its owner.
    if (!Instance) Instance = this;
}

StandInServices::~StandInServices() {
    if (Instance == this) Instance = nullptr;
    ClickEventManager::SetCoveredByOutsidePage(false);
}

const char* StandInServices::placementName(RewardKind kind) {
    switch (kind) {
        case RewardKind::XRward:
            return "XRward";
        case RewardKind::FreeCashLevelComplete:
            return "FreeCashLevelComplete";
        case RewardKind::TrainUnlock:
            return "TrainUnlock";
        case RewardKind::FreeCashTrainSelection:
            return "FreeCashTrainSelection";
    }
    return "unknown";
}

void StandInServices::payReward(RewardKind kind) {
    switch (kind) {
        case RewardKind::XRward:
            // The page may be gone by the time the video ends; then nothing is paid.
            if (LevelCompletePage::Instance) LevelCompletePage::Instance->GiveRewardAmount();
            return;
        case RewardKind::FreeCashLevelComplete:
            if (LevelCompletePage::Instance) LevelCompletePage::Instance->GiveFreeCashAmount();
            return;
        case RewardKind::TrainUnlock:
            if (TrainSelectionHandler::Instance) TrainSelectionHandler::Instance->checkVideoUnlockButtons();
            return;
        case RewardKind::FreeCashTrainSelection:
            if (TrainSelectionHandler::Instance) TrainSelectionHandler::Instance->GiveMoneyForRewardVideo();
            return;
    }
}

void StandInServices::ShowRewardedVideo(RewardKind kind) {
    RewardedVideo::Callbacks callbacks;
    // The kind is copied because the callback can run after this call has returned.
    callbacks.completed = [kind] {
        ClickEventManager::SetCoveredByOutsidePage(false);
        payReward(kind);
    };
    callbacks.closedEarly = [] { ClickEventManager::SetCoveredByOutsidePage(false); };
    if (!video_.show(placementName(kind), std::move(callbacks))) {
        spdlog::info("no rewarded video to show for \"{}\"", placementName(kind));
        return;
    }
    // Reached only when a video was accepted, so a refused one leaves the pages' buttons working.
    ClickEventManager::SetCoveredByOutsidePage(true);
}

void StandInServices::ShowToast(const std::string& text) { spdlog::info("toast: {}", text); }

void StandInServices::NativeShare(ShareKind kind) {
    spdlog::info("share ({}) is not available on this desktop build", static_cast<int>(kind));
}

void StandInServices::UnlockAchievement(const std::string& achievementId) {
    spdlog::info("achievement unlocked: {}", achievementId);
}
