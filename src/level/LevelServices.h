#pragma once

#include <string>

#include "analytics/AnalyticsHandler_Korvane.h"

// What level play and the train page ask of the studio's service layer. The service
// hub installs its own implementation; until then every call does nothing, so levels
// also run headless.
class LevelServices {
public:
    enum class ShareKind { TWITTER, WHATSAPP, COMMON, FACEBOOK };
    // TrainUnlock and FreeCashTrainSelection are asked for by the train page.
    enum class RewardKind { XRward, FreeCashLevelComplete, TrainUnlock, FreeCashTrainSelection };
    // The call kinds of the game's external-call interface that level play uses.
    enum class ExternalCall { Share, MoreGames, SubmitScore, Exit };

    virtual ~LevelServices() = default;

    virtual void RequestInterstitial() {}
    virtual void ShowLevelCompleteInterstitial() {}
    virtual void ShowLevelFailedInterstitial() {}
    virtual void ShowPauseToHomeInterstitial() {}
    virtual void SubmitScore(const std::string& /*leaderboardId*/, int /*value*/) {}
    virtual void UnlockAchievement(const std::string& /*achievementId*/) {}
    virtual void NativeShare(ShareKind /*kind*/) {}
    virtual void ShowRewardedVideo(RewardKind /*kind*/) {}
    virtual void ShowMoreGames() {}
    // The older ad front's more-games page (the pause page's button).
    virtual void ShowOlderFrontMoreGames() {}
    virtual void OpenStorePage() {}
    virtual void ShowToast(const std::string& /*text*/) {}
    // Hands `count` result pages shown so far to the rate-prompt handler.
    virtual void ShowRatePopUp(int /*levelNumber*/) {}
    // Share and more-games leave the game; the level handles exit itself.
    virtual void OnExternalCallFromGame(ExternalCall /*kind*/) {}
    // A moment of a level for the analytics services.
    virtual void SetReachedPage(AnalyticsHandler_Korvane::Page /*page*/, int /*levelNo*/) {}

    // Never null: the do-nothing services when none is installed.
    static LevelServices& Get() {
        static LevelServices none;
        return Instance ? *Instance : none;
    }
    static inline LevelServices* Instance = nullptr;

    // Identifiers issued by the game service: settings, not logic.
    static inline std::string LeaderboardId = "leaderboard_total_score";
    static inline std::string AchievementMoreThan2 = "achievement_levels_3";
    static inline std::string AchievementMoreThan5 = "achievement_levels_6";
    static inline std::string AchievementMoreThan10 = "achievement_levels_11";
    static inline std::string AchievementMoreThan20 = "achievement_levels_21";
};
