#pragma once

#include "engine/core/Component.h"
#include "level/LevelServices.h"

// What level play asks of the studio's layer, answered by the service hub on the same
// object. Installed while the hub's object lives (it survives every scene change).
class HubLevelServices : public engine::Component, public LevelServices {
public:
    void awake() override;
    void onDestroy() override;

    void RequestInterstitial() override;
    void ShowLevelCompleteInterstitial() override;
    void ShowLevelFailedInterstitial() override;
    void ShowPauseToHomeInterstitial() override;
    void SubmitScore(const std::string& leaderboardId, int value) override;
    void UnlockAchievement(const std::string& achievementId) override;
    void NativeShare(ShareKind kind) override;
    void ShowRewardedVideo(RewardKind kind) override;
    void ShowMoreGames() override;
    void ShowOlderFrontMoreGames() override;
    void OpenStorePage() override;
    void ShowToast(const std::string& text) override;
    // After a completed level: the star popup where the scene has one (else the hub's
    // native rate dialog), or the share dialog after the levels the configuration lists;
    // when the hub asks nothing, the older front's rate or share page after its levels.
    void ShowRatePopUp(int levelNumber) override;
    void SetReachedPage(AnalyticsHandler_Korvane::Page page, int levelNo) override;
};
