#pragma once

#include <string>

#include "level/LevelServices.h"

class RewardedVideo;

// What the service layer answers on a desktop build until the studio's service hub
// takes over (it installs itself in LevelServices::Instance): rewarded videos come
// from the given video (the stand-in panel) and are paid by their placement, to the
// train page or the result page that asked; while one is up the pages take no
// buttons. Toasts, shares and achievements are written to the log.
class StandInServices final : public LevelServices {
public:
    explicit StandInServices(RewardedVideo& video);
    ~StandInServices() override;
    StandInServices(const StandInServices&) = delete;
    StandInServices& operator=(const StandInServices&) = delete;

    void ShowRewardedVideo(RewardKind kind) override;
    void ShowToast(const std::string& text) override;
    void NativeShare(ShareKind kind) override;
    void UnlockAchievement(const std::string& achievementId) override;

    // The placement name a reward is shown under.
    static const char* placementName(RewardKind kind);
    // Pays a video watched to the end to the page that is waiting for it.
    static void payReward(RewardKind kind);

private:
    RewardedVideo& video_;
};
