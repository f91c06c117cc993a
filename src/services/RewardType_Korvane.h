#pragma once

// What a rewarded video pays once it has been watched to the end. Only the last four
// pay anything; the others are placements the studio's games share.
enum class RewardType_Korvane {
    Revive = 0,
    DoubleReward = 1,
    Coins = 2,
    Unlock = 3,
    WatchToResume = 4,
    CoinsInGame = 5,
    FreeCashTrainSelection = 6,
    TrainUnlock = 7,
    XRward = 8,
    FreeCashLevelComplete = 9,
};

// The placement's name, as the ad network is told it.
inline const char* placementName(RewardType_Korvane placement) {
    switch (placement) {
        case RewardType_Korvane::Revive:
            return "Revive";
        case RewardType_Korvane::DoubleReward:
            return "DoubleReward";
        case RewardType_Korvane::Coins:
            return "Coins";
        case RewardType_Korvane::Unlock:
            return "Unlock";
        case RewardType_Korvane::WatchToResume:
            return "WatchToResume";
        case RewardType_Korvane::CoinsInGame:
            return "CoinsInGame";
        case RewardType_Korvane::FreeCashTrainSelection:
            return "FreeCashTrainSelection";
        case RewardType_Korvane::TrainUnlock:
            return "TrainUnlock";
        case RewardType_Korvane::XRward:
            return "XRward";
        case RewardType_Korvane::FreeCashLevelComplete:
            return "FreeCashLevelComplete";
    }
    return "unknown";
}
