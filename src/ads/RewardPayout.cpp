/*
 * Maps a page's reward kind to an ad placement, and a watched video's placement back to the page
 * method that pays it. The four placements that pay here are the ones placementFor's cases give,
 * so a new paying kind needs a case in both switches. Pages are reached through their static
 * Instance, tested at the moment of payment.
 */
#include "ads/RewardPayout.h"

#include "level/LevelCompletePage.h"
#include "selection/TrainSelectionHandler.h"

RewardType_Korvane placementFor(LevelServices::RewardKind kind) {
    switch (kind) {
        case LevelServices::RewardKind::XRward:
            return RewardType_Korvane::XRward;
        case LevelServices::RewardKind::FreeCashLevelComplete:
            return RewardType_Korvane::FreeCashLevelComplete;
        case LevelServices::RewardKind::TrainUnlock:
            return RewardType_Korvane::TrainUnlock;
        case LevelServices::RewardKind::FreeCashTrainSelection:
            return RewardType_Korvane::FreeCashTrainSelection;
    }
    // Reached only by a value outside the four cases; the Revive it gives pays nothing in
    // payRewardedVideo.
    return RewardType_Korvane::Revive;
}

void payRewardedVideo(RewardType_Korvane placement) {
    switch (placement) {
        case RewardType_Korvane::FreeCashTrainSelection:
            if (TrainSelectionHandler::Instance) TrainSelectionHandler::Instance->GiveMoneyForRewardVideo();
            return;
        case RewardType_Korvane::TrainUnlock:
            if (TrainSelectionHandler::Instance) TrainSelectionHandler::Instance->checkVideoUnlockButtons();
            return;
        case RewardType_Korvane::XRward:
            if (LevelCompletePage::Instance) LevelCompletePage::Instance->GiveRewardAmount();
            return;
        case RewardType_Korvane::FreeCashLevelComplete:
            if (LevelCompletePage::Instance) LevelCompletePage::Instance->GiveFreeCashAmount();
            return;
        // Spelled out instead of a default, so a compiler that warns about unhandled enumerators
        // points here when a placement is added.
        case RewardType_Korvane::Revive:
        case RewardType_Korvane::DoubleReward:
        case RewardType_Korvane::Coins:
        case RewardType_Korvane::Unlock:
        case RewardType_Korvane::WatchToResume:
        case RewardType_Korvane::CoinsInGame:
            return;
    }
}
