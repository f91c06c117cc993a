#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "analytics/AnalyticsHandler_Korvane.h"
#include "engine/core/Component.h"
#include "platform/StudioPlatform.h"
#include "services/AdMediation.h"
#include "services/GameServiceClient.h"
#include "services/ServerData.h"
#include "services/StudioSettings.h"

// The studio's service hub, on the object named "PluginManager" of the start scene.
// It survives every scene change (a second hub, from the start scene loaded again,
// removes itself), runs the start-up sequence once and is the one door through which
// the game reaches the outside: ads, toasts, sharing, links and the game service.
// Every step has an offline path, so the game starts and plays without network.
//
// Start-up, each state left exactly once: probe the connection (at most
// `probeTimeOut` seconds; the server clock is read alongside), load the
// configuration (ServerDataHandler), check the version (online only; a different
// version opens the update dialog), the cross-promotion image step, then hand over
// to "BaseScene".
class ToastPopupScript;

class PluginManager : public engine::Component {
public:
    enum class Startup { NotStarted, Probing, ConfigurationLoading, VersionCheck, UpdateDialog, CrossPromotion, HandedOver };

    explicit PluginManager(StudioPlatform& platform) : platform_(platform) {}

    static inline PluginManager* Instance = nullptr;
    // Level-failed interstitial requests since the app started.
    static inline int LevelFailCount = 0;

    // Build settings: who the app is and where the studio lives (useSettings).
    StudioSettings Settings = StudioSettings::builtIn();
    std::string CommonDataURL = Settings.commonDataUrl;
    std::string BaseDataURL = Settings.baseDataUrl;
    bool isPotraitGame = false;
    std::string NextScene = "MenuScene";  // what "BaseScene" opens
    float probeTimeOut = 10.0f;

    // The in-game toast panel; without one, toasts go to the platform's own.
    ToastPopupScript* toastPopUp = nullptr;
    // The ad manager the ad calls go to; without one they do nothing.
    AdMediation* adMediation = nullptr;
    // The game service's sign-in handler, while one lives; none: the game-service
    // calls do nothing.
    GameServiceClient* gameServices = nullptr;

    // The cross-promotion's start-up image step, set by the promotion layer; it ends
    // in OnKorvaneAdLoaded(). None: start-up goes straight on.
    std::function<void()> crossPromotion;
    // Runs at the hand-over when the probe found the network: the promotion layer
    // fetches its video and mini-game pictures for the menu.
    std::function<void()> crossPromotionDownloads;
    StudioPlatform& platform() const { return platform_; }

    bool isInternetAvailable = false;
    std::chrono::system_clock::time_point currentDateTime{};
    // The ad counter, started from the configuration's ad-to-ad delay.
    float lastShown = 0.0f;
    // Waits of the interstitial routines when no configuration is loaded.
    static constexpr float kDefaultAdDelay = 1.0f;

    void useSettings(const StudioSettings& settings);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    Startup startupState() const { return startup_; }
    // The server's clock (or the device's) running on from the start of the app.
    std::chrono::system_clock::time_point CurrentDateTime() const;

    // Start-up steps; each moves on at most once.
    void OnServerDataLoaded();
    void OnUpdateVersionCancel();
    void OnKorvaneAdLoaded();
    void LoadNextScene();
    // The server clock's text form, "day-month-year#hour:minute:second" in local
    // time; null for any other text.
    static std::optional<std::chrono::system_clock::time_point> StringToDateTime(const std::string& text);
    // The sample pair of configuration documents, written to the log.
    void CreateDefaultServerJSON() const;

    // Facade for the game.
    void RequestInterstitial();
    void ShowLevelCompletedInterstitialAd();
    void ShowPauseToHomeInterstitalAd();
    void ShowLevelFailedInterstitialAd();
    void RequestRewardedVideoAd();
    // Shows a rewarded video that pays `placement` once watched to the end.
    void ShowRewardedVideoAd(RewardType_Korvane placement);
    void ShowToast(const std::string& msg);
    // The native rate dialog, with a configuration loaded; after a level only when the
    // configuration lists it and the game data is not rated yet. True when shown.
    bool ShowRatePopUp();
    bool ShowRatePopUp(int levelNumber);
    // The native share dialog with the configuration's message; after a level only when
    // the configuration lists it. True when shown.
    bool ShowSharePopUp();
    bool ShowSharePopUp(int levelNumber);
    void ShowDelayToast(float Delaytime, const std::string& msg);
    void NativeShare(StudioPlatform::ShareTarget target);
    // The store listing the configuration's MoreGames names (a package id or a publisher).
    void MoreGames();
    void MoreGames(const std::string& moreGames);
    void RateUS();
    // Opens an address through the platform's link rule (web and store addresses only).
    void OpenLink(const std::string& url);
    // What the back key does when the configuration asks for the hub's exit page:
    // the cross-promotion side icon is put away (`hideMoreGamesSide`) and the scene's
    // exit game page opens (ExitGamePage).
    void ExitPage();
    std::function<void()> hideMoreGamesSide;
    // The exit game page's picture (the configuration's `ExitGame.gameLink`) as an
    // interface texture id; 0 until it has arrived.
    std::uint32_t gameExitTexture = 0;
    // Fetches that picture and answers with its texture id (0: none came); set where
    // the hub meets the promotion cache, whose checked downloads it uses.
    std::function<void(const std::string& url, std::function<void(std::uint32_t)> done)> exitGamePicture;
    // Fetches the exit game page's picture; run once the configuration is in, online.
    void loadExitGameTexture();
    void UnlockAchievment(const std::string& id);
    void PushScoreToLeaderboard(const std::string& id, long score);
    // Sign in for the screen (it opens once signed in).
    void ShowAcheivments();
    void ShowLeaderboard();
    // Signed in: sign out; otherwise sign in.
    void GoogleSignIn();
    void GoogleSignInOnStart();
    bool isSignedIn() const { return gameServices && gameServices->signedIn(); }
    // The sign-in state changed; the listener (the main menu's sign-in label) hears it.
    void OnSignIn(bool isSignIn);
    void OnSignOut(bool isSignIn);
    void setSignInListener(const void* owner, std::function<void(bool)> listener);
    void clearSignInListener(const void* owner);
    // A moment of play for the analytics services (dropped without the analytics handler).
    void SetReachedPage(AnalyticsHandler_Korvane::Page page);
    void SetReachedPage(AnalyticsHandler_Korvane::Page page, int levelNo);
    void SetReachedPage(const std::string& page);
    void SetReachedPage(const std::string& page, int levelNo);

private:
    void onProbed(bool connected);
    void readServerClock();
    void continueStartUp();
    // The cross-promotion image step; it ends in OnKorvaneAdLoaded().
    void crossPromotionStep();
    void OnDataLoaded();
    void showInterstitialAfter(float delay);
    const BaseData* baseData() const;

    // Wraps a platform answer so that it is dropped once this hub is gone.
    template <typename... Args>
    std::function<void(Args...)> whileAlive(std::function<void(std::type_identity_t<Args>...)> call) {
        return [alive = std::weak_ptr<char>(alive_), call = std::move(call)](Args... args) {
            if (!alive.expired()) call(args...);
        };
    }

    StudioPlatform& platform_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    Startup startup_ = Startup::NotStarted;
    bool probeAnswered_ = false;
    float probeTimer_ = 0.0f;
    bool waitingForStore_ = false;
    double startedAt_ = 0.0;
    const void* signInOwner_ = nullptr;
    std::function<void(bool)> signInListener_;
};
