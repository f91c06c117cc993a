#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/UiEvent.h"
#include "services/AdFrontPages.h"
#include "services/ReadXML.h"
#include "services/StudioSettings.h"

class KorvaneLibHandler;

// What a video shown by the older front pays (VideoRewardSuccess).
enum class RewardType {
    None = 0,
    Coins = 1,
    Unlock = 2,
    WatchToResume = 3,
    TrainUnlock = 4,
    XRward = 5,
    FreeCashLevelComplete = 6,
    FreeCashTrainSelection = 7,
};
// What the native dialog on screen was opened for.
enum class AlertType { None = 0, Quit = 1, Rate = 2, Share = 3 };

// The studio's older ad front: its settings and XML configuration (AdIDs, ReadXML),
// ad placement by page, coin credit, install counting, and the rate, share and quit
// dialogs through the older native bridge. Its network adapters are idle
// (IdleAdAdapters), so it never shows an ad; what acts is the rest. The pages report
// where the player is through AdFrontPages.
class AdsManager : public ReadXML, public AdFrontPages {
public:
    // The XML document's addresses and the shipped copy come from `settings`.
    AdsManager(StudioPlatform& platform, StudioSettings settings);

    static inline AdsManager* _instance = nullptr;
    // The front, looked up among the scenes' components on first use.
    static AdsManager* Instance(engine::Runtime& runtime);
    // Raised with the new balance after every coin credit of this front.
    static inline engine::UiEvent<int> CoinsAddedEvent;

    static constexpr const char* kFirstMenuKey = "GameOpenedForFirstTime";
    static constexpr const char* kRatedKey = "RatedAlready";
    static constexpr const char* kSharedKey = "SharedAlready";

    std::string alternativeAdsString;  // empty or "admob"
    bool canRequestAd = true;
    ReachedPage currentPage = ReachedPage::None;
    RewardType currentRewardType = RewardType::None;
    AlertType alertType = AlertType::None;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void AddCoins(int addCoins, bool showToast);

    // The result pages' reports wait the configured ad delays; the others count at once.
    void PageReached(ReachedPage page, int levelNum) override;
    void SetStatusWithDelay(ReachedPage page, float delay, int levelNum);
    void SetStatus(ReachedPage page, int levelNum);
    // `num` is a page number; a placement text lists a page when its digits occur in it.
    void ShowAds(int num);
    void RequestAd();
    void ShowRewardedVideo(RewardType type);
    // The completion entry for a video network: pays `currentRewardType` once.
    void VideoRewardSuccess();
    void AdmobVideoHandler(bool /*loaded*/) {}

    // The store page of `moreGamesPackage`, or a store search for it.
    void ShowMoreGames();
    bool isGameInstalled(const std::string& packageName);
    void ShowToast(const std::string& msg);

    void ShowAlertDialog(const std::string& msg, const std::string& yesButtonName, const std::string& noButtonName,
                         AlertType currentAlert);
    void AlertCallback(const std::string& input);
    void RateGame();
    void ShowShareDialog();
    void ShowShareDialog(int currentLevel);
    void ShareCallback();
    void ShowRateDialog();
    void ShowRateDialog(int currentLevel);
    bool IsShared() const;
    bool IsRated() const;

    static bool listsPage(const std::string& placements, int page);

private:
    engine::Routine MakeRequestAdAvailable();
    engine::Routine setStatusAfter(ReachedPage page, float delay, int levelNum);
    void countInstall();
    void shareOnFacebook();
    KorvaneLibHandler* bridge();

    StudioSettings settings_;
    // The result page's report still waiting its delay; 0: none.
    engine::Scheduler::RoutineId pendingStatus_ = 0;
};
