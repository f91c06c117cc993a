#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "platform/StudioPlatform.h"

// The studio's service hub, on the object named "PluginManager" of the start scene.
// It survives every scene change (a second hub, from the start scene loaded again,
// removes itself), runs the start-up sequence once and is the one door through which
// the game reaches the outside: ads, toasts, sharing, links and the game service.
// Every step has an offline path, so the game starts and plays without network.
//
// Start-up: probe the connection (at most `probeTimeOut` seconds), read the server
// clock, take the configuration, check the version (online only; a different
// version opens the update dialog), then hand over to "BaseScene".
class ToastPopupScript;

class PluginManager : public engine::Component {
public:
    enum class Startup { NotStarted, Probing, VersionCheck, UpdateDialog, HandedOver };

    explicit PluginManager(StudioPlatform& platform) : platform_(platform) {}

    static inline PluginManager* Instance = nullptr;
    // Level-failed interstitial requests since the app started.
    static inline int LevelFailCount = 0;

    // Build settings.
    std::string ServerURL;    // the studio web server; empty: none (clock from the device)
    std::string TrackServer;  // base address of the install counter; empty: none
    std::string PackageId = "com.railwright.game";
    std::string AppVersion;
    bool isPotraitGame = false;
    std::string NextScene = "MenuScene";  // what "BaseScene" opens
    // The studio's store name (a publisher) or a package id, for the more-games link.
    std::string MoreGamesName;
    float probeTimeOut = 10.0f;
    // The configuration's app version, once a configuration is in place; without one
    // the version check is skipped.
    std::optional<std::string> ConfiguredVersion;
    // When set, every failed level asks for an interstitial only every other time.
    bool isalterAds = false;
    // Seconds between a result page opening and its interstitial.
    float LevelCompletedDelay = 1.0f;
    float LevelFailedDelay = 1.0f;

    // The in-game toast panel; without one, toasts go to the platform's own.
    ToastPopupScript* toastPopUp = nullptr;

    bool isInternetAvailable = false;
    std::chrono::system_clock::time_point currentDateTime{};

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

    // Facade for the game.
    void RequestInterstitial();
    void ShowLevelCompletedInterstitialAd();
    void ShowLevelFailedInterstitialAd();
    void RequestRewardedVideoAd();
    // `done(true)` when the video was watched to its reward.
    void ShowRewardedVideoAd(std::function<void(bool)> done);
    void ShowToast(const std::string& msg);
    void NativeShare(StudioPlatform::ShareTarget target);
    void MoreGames(const std::string& moreGames);
    void RateUS();
    void UnlockAchievment(const std::string& id);
    void PushScoreToLeaderboard(const std::string& id, long score);
    void ShowAcheivments();
    void ShowLeaderboard();
    // Signed in: sign out; otherwise sign in.
    void GoogleSignIn();
    bool isSignedIn() const { return platform_.signedIn(); }
    // The sign-in state changed; the listener (the main menu's sign-in label) hears it.
    void OnSignIn(bool isSignIn);
    void setSignInListener(const void* owner, std::function<void(bool)> listener);
    void clearSignInListener(const void* owner);

private:
    void onProbed(bool connected);
    void readServerClock();
    void countInstall();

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
