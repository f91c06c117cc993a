#include "services/PluginManager.h"

#include <spdlog/spdlog.h>

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "services/ServerClock.h"
#include "services/ToastPopupScript.h"

namespace {

const char* const kInstallKey = "CountIncreasedOnInstall";

}  // namespace

void PluginManager::awake() {
    if (Instance && Instance != this) {
        // The start scene came round again: the hub of the first one stays in charge.
        runtime().destroy(gameObject());
        return;
    }
    Instance = this;
    runtime().dontDestroyOnLoad(gameObject());
}

void PluginManager::start() {
    if (Instance != this || startup_ != Startup::NotStarted) return;
    startedAt_ = runtime().clock().realtimeSinceStartup();
    currentDateTime = std::chrono::system_clock::now();
    startup_ = Startup::Probing;
    platform_.probeConnection(whileAlive<bool>([this](bool connected) { onProbed(connected); }));
}

void PluginManager::update() {
    if (startup_ != Startup::Probing || probeAnswered_) return;
    probeTimer_ += runtime().clock().deltaTime();
    // A probe slower than this counts as no network; its late answer is ignored.
    if (probeTimer_ > probeTimeOut) onProbed(false);
}

void PluginManager::onDestroy() {
    runtime().scheduler().cancelAll(this);
    if (Instance == this) Instance = nullptr;
}

void PluginManager::onProbed(bool connected) {
    if (probeAnswered_ || startup_ != Startup::Probing) return;
    probeAnswered_ = true;
    isInternetAvailable = connected;
    readServerClock();
    // The configuration comes from the copies packed with the game when offline; it is
    // in place as soon as it is read.
    OnServerDataLoaded();
}

void PluginManager::readServerClock() {
    currentDateTime = std::chrono::system_clock::now();
    if (!isInternetAvailable || ServerURL.empty()) return;
    platform_.fetchText(ServerURL + "/time.php", whileAlive<std::optional<std::string>>([this](auto body) {
                            if (!body) return;
                            if (auto when = parseServerDateTime(*body))
                                currentDateTime = *when;
                            else
                                spdlog::debug("studio: server time \"{}\" not understood; keeping the device's", *body);
                        }));
}

std::chrono::system_clock::time_point PluginManager::CurrentDateTime() const {
    const double since = runtime().clock().realtimeSinceStartup() - startedAt_;
    return currentDateTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::duration<double>(since > 0.0 ? since : 0.0));
}

void PluginManager::OnServerDataLoaded() {
    if (startup_ != Startup::Probing) return;
    startup_ = Startup::VersionCheck;
    if (isInternetAvailable && ConfiguredVersion && *ConfiguredVersion != AppVersion) {
        startup_ = Startup::UpdateDialog;
        platform_.showDialog("Please Update The Game To Latest Version!!!", "Update", "Cancel",
                             whileAlive<bool>([this](bool update) {
                                 if (update) {
                                     waitingForStore_ = true;
                                     RateUS();
                                 } else {
                                     OnUpdateVersionCancel();
                                 }
                             }));
        return;
    }
    OnKorvaneAdLoaded();
}

void PluginManager::onApplicationPause(bool paused) {
    // Back from the store page the update dialog sent the player to.
    if (!paused && waitingForStore_) {
        waitingForStore_ = false;
        OnUpdateVersionCancel();
    }
}

void PluginManager::OnUpdateVersionCancel() {
    if (startup_ != Startup::UpdateDialog) return;
    waitingForStore_ = false;
    startup_ = Startup::VersionCheck;
    OnKorvaneAdLoaded();
}

void PluginManager::OnKorvaneAdLoaded() {
    // The studio's cross-promotion image needs the network and a configuration that
    // asks for it; this build goes straight on.
    LoadNextScene();
}

void PluginManager::LoadNextScene() {
    if (startup_ != Startup::VersionCheck) return;
    startup_ = Startup::HandedOver;
    if (platform_.networkReachable()) countInstall();
    runtime().loadScene("BaseScene");
}

void PluginManager::countInstall() {
    if (TrackServer.empty() || !runtime().hasPreferences() || runtime().preferences().hasKey(kInstallKey)) return;
    const auto lifetime = runtime().lifetime();
    engine::Runtime* rt = &runtime();
    platform_.fetchText(TrackServer + "/gamedownload/installcount.php?gamesid=" + PackageId,
                        [lifetime, rt](std::optional<std::string> body) {
                            if (lifetime.expired()) return;
                            if (!body) {
                                // The key stays absent, so the next start tries again.
                                spdlog::info("Download count couldn't be increased");
                                return;
                            }
                            rt->preferences().setString(kInstallKey, "Increased");
                            spdlog::info("Download count increased Successfully");
                        });
}

void PluginManager::RequestInterstitial() { platform_.requestInterstitial(); }

void PluginManager::ShowLevelCompletedInterstitialAd() {
    if (!isInternetAvailable) return;
    runtime().scheduler().invoke(this, "ShowInterstitial", LevelCompletedDelay, [this] {
        if (platform_.interstitialReady()) platform_.showInterstitial();
    });
}

void PluginManager::ShowLevelFailedInterstitialAd() {
    const bool ask = !isalterAds || LevelFailCount % 2 == 0;
    ++LevelFailCount;
    if (!ask) return;
    if (isalterAds) spdlog::debug("Level Failed Ad Called");
    if (!isInternetAvailable) return;
    runtime().scheduler().invoke(this, "ShowInterstitial", LevelFailedDelay, [this] {
        if (platform_.interstitialReady()) platform_.showInterstitial();
    });
}

void PluginManager::RequestRewardedVideoAd() { platform_.requestRewardedVideo(); }

void PluginManager::ShowRewardedVideoAd(std::function<void(bool)> done) {
    if (!platform_.rewardedVideoReady()) {
        ShowToast("Please Wait Ad Loading");
        RequestRewardedVideoAd();
        if (done) done(false);
        return;
    }
    platform_.showRewardedVideo(whileAlive<bool>([this, done = std::move(done)](bool rewarded) {
        RequestRewardedVideoAd();
        if (done) done(rewarded);
    }));
}

void PluginManager::ShowToast(const std::string& msg) {
    if (toastPopUp)
        toastPopUp->Show(msg);
    else
        platform_.showNativeToast(msg);
}

void PluginManager::NativeShare(StudioPlatform::ShareTarget target) {
    if (!isInternetAvailable) {
        ShowToast("Internet Not Available");
        return;
    }
    platform_.share(target);
}

void PluginManager::MoreGames(const std::string& moreGames) {
    if (moreGames.empty()) return;
    const bool packageId = moreGames.find('.') != std::string::npos;
    platform_.openLink((packageId ? "market://details?id=" : "market://search?q=pub:") + moreGames);
}

void PluginManager::RateUS() { platform_.openLink("market://details?id=" + PackageId); }

void PluginManager::UnlockAchievment(const std::string& id) { platform_.unlockAchievement(id); }

void PluginManager::PushScoreToLeaderboard(const std::string& id, long score) { platform_.reportScore(id, score); }

void PluginManager::ShowAcheivments() {
    if (platform_.signedIn()) {
        platform_.showAchievements();
        return;
    }
    platform_.signIn(whileAlive<bool>([this](bool ok) {
        OnSignIn(ok);
        if (ok) platform_.showAchievements();
    }));
}

void PluginManager::ShowLeaderboard() {
    if (platform_.signedIn()) {
        platform_.showLeaderboard();
        return;
    }
    platform_.signIn(whileAlive<bool>([this](bool ok) {
        OnSignIn(ok);
        if (ok) platform_.showLeaderboard();
    }));
}

void PluginManager::GoogleSignIn() {
    if (platform_.signedIn()) {
        platform_.signOut();
        OnSignIn(false);
        return;
    }
    platform_.signIn(whileAlive<bool>([this](bool ok) { OnSignIn(ok); }));
}

void PluginManager::OnSignIn(bool isSignIn) {
    if (signInListener_) signInListener_(isSignIn);
}

void PluginManager::setSignInListener(const void* owner, std::function<void(bool)> listener) {
    signInOwner_ = owner;
    signInListener_ = std::move(listener);
}

void PluginManager::clearSignInListener(const void* owner) {
    if (signInOwner_ != owner) return;
    signInOwner_ = nullptr;
    signInListener_ = nullptr;
}
