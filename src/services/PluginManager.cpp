/*
 * Runs the game's start-up and then serves as the hub for adverts, pop-ups, sharing, store links,
 * sign-in and analytics. Start-up is a chain of stages held in startup_: probe the network, load
 * the configuration, compare versions, perhaps show a cross promotion, then load "BaseScene". Each
 * step checks the stage before acting, so late or repeated answers fall through. The later
 * services mostly forward to optional parts and do nothing, or use a platform fallback, when a
 * part is not there.
 */
#include "services/PluginManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <ctime>

#include "analytics/AnalyticsHandler_Korvane.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "services/ExitGamePage.h"
#include "services/GameDataHandler.h"
#include "services/InstallCount.h"
#include "facebook/FacebookHandler_Korvane.h"
#include "services/KorvaneLibHandler_Korvane.h"
#include "services/MainThread.h"
#include "services/ServerClock.h"
#include "services/ServerDataHandler.h"
#include "services/ToastPopupScript.h"

namespace {


// A free function because inside PluginManager the name NativeShare means the method, which hides
// the enum.
NativeShare toNativeShare(StudioPlatform::ShareTarget target) {
    switch (target) {
        case StudioPlatform::ShareTarget::Facebook:
            return NativeShare::FACEBOOK;
        case StudioPlatform::ShareTarget::Twitter:
            return NativeShare::TWITTER;
        case StudioPlatform::ShareTarget::WhatsApp:
            return NativeShare::WHATSAPP;
        case StudioPlatform::ShareTarget::Common:
            return NativeShare::COMMON;
    }
    // Reached only by a value outside the enumerators; it is shared the common way.
    return NativeShare::COMMON;
}

}  // namespace

void PluginManager::awake() {
    if (Instance && Instance != this) {
        // The start scene came round again: the hub of the first one stays in charge.
        runtime().destroy(gameObject());
        // Leaves before Instance is touched, so the surviving hub keeps its registration and its
        // start-up stage.
        return;
    }
    Instance = this;
    // The hub has to outlive the scene loads that it starts itself.
    runtime().dontDestroyOnLoad(gameObject());
}

void PluginManager::start() {
    // Keeps a second hub, or a second start, from probing again.
    if (Instance != this || startup_ != Startup::NotStarted) return;
    // Reference point for CurrentDateTime(), which adds the real time passed since then.
    startedAt_ = runtime().clock().realtimeSinceStartup();
    currentDateTime = std::chrono::system_clock::now();
    startup_ = Startup::Probing;
    platform_.probeConnection(whileAlive<bool>([this](bool connected) { onProbed(connected); }));
}

// Only measures how long the probe takes; once it is answered or given up, there is nothing more
// to do per frame.
void PluginManager::update() {
    if (startup_ != Startup::Probing || probeAnswered_) return;
    probeTimer_ += runtime().clock().deltaTime();
    // A probe slower than this counts as no network; its late answer is ignored.
    if (probeTimer_ > probeTimeOut) onProbed(false);
}

void PluginManager::onDestroy() {
    // Delayed adverts and toasts are scheduled with lambdas that hold this object, so they have to
    // go with it.
    runtime().scheduler().cancelAll(this);
    if (Instance == this) Instance = nullptr;
}

// Has to run before the probe is answered: the server clock and the version check read Settings
// from then on.
void PluginManager::useSettings(const StudioSettings& settings) {
    Settings = settings;
    CommonDataURL = settings.commonDataUrl;
    BaseDataURL = settings.baseDataUrl;
}

void PluginManager::onProbed(bool connected) {
    // The probe's answer and the timeout both arrive here; the first one wins and the other is
    // dropped.
    if (probeAnswered_ || startup_ != Startup::Probing) return;
    probeAnswered_ = true;
    // Set before readServerClock(), which asks the server only when this is true.
    isInternetAvailable = connected;
    startup_ = Startup::ConfigurationLoading;
    readServerClock();
    // Offline, the game data is loaded before the configuration step, which may run straight on to
    // the next scene.
    if (!connected && GameDataHandler::Instance) GameDataHandler::Instance->NoInternetLoadGameData();
    if (ServerDataHandler::Instance)
        ServerDataHandler::Instance->LoadServerData();  // ends in OnServerDataLoaded
    else
        OnServerDataLoaded();
}

std::optional<std::chrono::system_clock::time_point> PluginManager::StringToDateTime(const std::string& text) {
    return parseServerDateTime(text);
}

void PluginManager::readServerClock() {
    // The device's time is set first and stays in place when there is no network, no usable server
    // address, no delivery or no readable answer.
    currentDateTime = std::chrono::system_clock::now();
    if (!isInternetAvailable || !isWebAddress(Settings.studioServer)) return;
    platform_.fetchText(Settings.timeUrl(), whileAlive<WebAnswer>([this](WebAnswer answer) {
                            if (!answer.delivered) return;  // the device's clock stands
                            if (auto when = StringToDateTime(answer.body))
                                currentDateTime = *when;
                            else
                                spdlog::info("studio: server time \"{}\" not understood; keeping the device's",
                                             answer.body.substr(0, 40));
                        }));
}

std::chrono::system_clock::time_point PluginManager::CurrentDateTime() const {
    // With currentDateTime at 12:00:00, startedAt_ at 2 s and the clock now at 32 s, the result is
    // 12:00:30. A negative difference counts as zero, so the result never falls before
    // currentDateTime.
    const double since = runtime().clock().realtimeSinceStartup() - startedAt_;
    return currentDateTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::duration<double>(since > 0.0 ? since : 0.0));
}

// Points into the ServerDataHandler's own optional, so fetch it anew for each use and don't store
// it. Null means no handler or no configuration yet, and callers must test for it.
const BaseData* PluginManager::baseData() const {
    return ServerDataHandler::Instance && ServerDataHandler::Instance->BaseData ? &*ServerDataHandler::Instance->BaseData
                                                                                : nullptr;
}

void PluginManager::OnServerDataLoaded() {
    // A configuration that is reported twice, or outside its stage, must not start the version
    // check again.
    if (startup_ != Startup::ConfigurationLoading) return;
    startup_ = Startup::VersionCheck;
    const BaseData* config = baseData();
    // Any difference counts, not only an older build. Without network or configuration the check
    // is passed over and start-up goes on.
    if (isInternetAvailable && config && config->version.armv7 != Settings.version) {
        startup_ = Startup::UpdateDialog;
        // The native bridge answers through its dialog table (store page, or on).
        if (KorvaneLibHandler_Korvane::Instance) {
            KorvaneLibHandler_Korvane::Instance->ShowAlertDialog("Please Update The Game To Latest Version!!!", "Update",
                                                                 "Cancel", NativeDialogType::UPDATEPOPUP);
            // Start-up now rests in UpdateDialog until OnUpdateVersionCancel() is called.
            return;
        }
        platform_.showDialog("Please Update The Game To Latest Version!!!", "Update", "Cancel",
                             whileAlive<bool>([this](bool update) {
                                 if (update) {
                                     // Set before the store opens, because the return from there
                                     // is noticed only through this flag in onApplicationPause().
                                     waitingForStore_ = true;
                                     RateUS();
                                 } else {
                                     OnUpdateVersionCancel();
                                 }
                             }));
        return;
    }
    continueStartUp();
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
    // Back to VersionCheck, since LoadNextScene() accepts only that stage or CrossPromotion.
    startup_ = Startup::VersionCheck;
    continueStartUp();
}

void PluginManager::continueStartUp() {
    const BaseData* config = baseData();
    // Only the first entry decides: a list of KORVANE, ADMOB shows the cross promotion, while
    // ADMOB, KORVANE goes straight to the next scene.
    if (isInternetAvailable && config && !config->MenuAds.empty() && config->MenuAds.front() == ADS::KORVANE) {
        startup_ = Startup::CrossPromotion;
        crossPromotionStep();
        return;
    }
    LoadNextScene();
}

// A crossPromotion hook takes over the flow here and must end in OnKorvaneAdLoaded(), or start-up
// stays at this stage. With no hook the step counts as done.
void PluginManager::crossPromotionStep() {
    if (crossPromotion)
        crossPromotion();
    else
        OnKorvaneAdLoaded();
}

void PluginManager::OnKorvaneAdLoaded() {
    // An advert that reports back after the hand-over is ignored, so the scene isn't loaded a
    // second time.
    if (startup_ == Startup::CrossPromotion) LoadNextScene();
}

void PluginManager::LoadNextScene() {
    if (startup_ != Startup::VersionCheck && startup_ != Startup::CrossPromotion) return;
    // Advanced before anything else runs, so a repeated call stops at the guard above.
    startup_ = Startup::HandedOver;
    // Asks the platform afresh instead of using the probe's result: a connection that came up
    // after a failed probe still gets OnDataLoaded().
    if (platform_.networkReachable()) OnDataLoaded();
    runtime().loadScene("BaseScene");
}

void PluginManager::OnDataLoaded() {
    // Queued for the main thread's worker; the handler is looked up when the call runs, so it may
    // appear or vanish until then.
    MainThread::Call([] {
        if (FacebookHandler_Korvane::Instance) FacebookHandler_Korvane::Instance->Initialize();
    });
    // Does not depend on the probe's result, unlike the two downloads below.
    countInstallOnce(platform_, runtime(), Settings);
    if (isInternetAvailable && crossPromotionDownloads) crossPromotionDownloads();
    // The exit game page shows its picture once this has arrived (until then, none).
    if (isInternetAvailable) loadExitGameTexture();
}

// Fills sample configurations and writes them to the log as JSON. It changes no state of the hub,
// and nothing is saved or sent.
void PluginManager::CreateDefaultServerJSON() const {
    CommonData common;
    common.MenuAd.excludeMenuAds = {"com.railwright.harbour", "com.railwright.summit", "com.railwright.metro"};
    common.MenuAd.KorvaneAd = {"https://files.railwright.example/promo/harbour.jpg",
                               "https://files.railwright.example/promo/harbour.jpg", "com.railwright.harbour"};
    common.ExitPage = {"https://files.railwright.example/exit.html", "https://files.railwright.example/exit.html"};
    common.MoreGames = "com.railwright.summit";
    common.MiniMoreGames = {false, "https://files.railwright.example/allicons/",
                            {"com.railwright.harbour", "com.railwright.summit", "com.railwright.metro"}, 0};
    BaseData base;
    base.MenuAds = {ADS::ADMOB, ADS::KORVANE};
    base.VideoAds = base.RewardVideoAds = base.InterstitialAds = {ADS::VUNGLE, ADS::ENGINEVIDEO, ADS::ADMOB};
    base.RatePopUp = {false, {3, 7, 10}, "Enjoying Railwright?&#10;Please rate the game!", 100, false};
    base.SharePopUp = {{5, 8, 9}, "Driving well?&#10;Share Railwright with your friends!", 100};
    base.Share = {"https://studio.railwright.example/share/facebook", "https://studio.railwright.example/share/whatsapp",
                  "https://studio.railwright.example/share/twitter"};
    base.AdsDelay = {30.0f, 1.0f, 1.0f};
    spdlog::info("CommonData: {}", serverdata::toJson(common));
    spdlog::info("BaseData: {}", serverdata::toJson(base));
}

void PluginManager::RequestInterstitial() {
    if (adMediation) adMediation->RequestInterstitial();
}

// Shared end of the three interstitial triggers. Without network nothing is scheduled at all;
// adMediation is tested only when the delay is over.
void PluginManager::showInterstitialAfter(float delay) {
    if (!isInternetAvailable) return;
    runtime().scheduler().invoke(this, "ShowInterstitial", delay, [this] {
        if (adMediation) adMediation->ShowInterstialAd();
    });
}

void PluginManager::ShowLevelCompletedInterstitialAd() {
    SetReachedPage(AnalyticsHandler_Korvane::Page::LC_page);
    const BaseData* config = baseData();
    // Without a configuration the built-in delay stands in, so the advert is still asked for.
    showInterstitialAfter(config ? config->AdsDelay.LevelCompletedDelay : kDefaultAdDelay);
}

void PluginManager::ShowPauseToHomeInterstitalAd() {
    SetReachedPage(AnalyticsHandler_Korvane::Page::Pause_To_Home);
    const BaseData* config = baseData();
    showInterstitialAfter(config ? config->AdsDelay.LevelCompletedDelay : kDefaultAdDelay);
}

void PluginManager::ShowLevelFailedInterstitialAd() {
    const BaseData* config = baseData();
    const bool alternate = ServerDataHandler::Instance && config && config->isalterAds;
    // When adverts alternate, even counts ask and odd ones don't: 0 shows, 1 skips, 2 shows.
    // Without alternation every failure asks.
    const bool ask = !alternate || LevelFailCount % 2 == 0;
    // Counted before the early return below; otherwise an odd count would stay odd and no further
    // advert would be asked for.
    ++LevelFailCount;
    if (!ask) return;
    if (alternate) spdlog::debug("Level Failed Ad Called");
    SetReachedPage(AnalyticsHandler_Korvane::Page::LF_page);
    showInterstitialAfter(config ? config->AdsDelay.LevelFailedDelay : kDefaultAdDelay);
}

void PluginManager::RequestRewardedVideoAd() {
    if (adMediation) adMediation->RequestRewardedVideoAd();
}

void PluginManager::ShowRewardedVideoAd(RewardType_Korvane placement) {
    if (adMediation) adMediation->ShowRewardedVideoAd(placement);
}

// The game's own toast is preferred; the platform's native one is used only while no toast pop-up
// is set.
void PluginManager::ShowToast(const std::string& msg) {
    if (toastPopUp)
        toastPopUp->Show(msg);
    else
        platform_.showNativeToast(msg);
}

namespace {

// An empty list matches no level, which switches the pop-up off for all of them.
bool listed(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The configuration writes line breaks in its messages as "&#10;".
std::string withLineBreaks(std::string text) {
    // Each five-character mark becomes one character and the search goes on just behind it. In
    // "Driving well?&#10;Share" the mark is at 13, so the next search starts at 14.
    for (std::size_t at = text.find("&#10;"); at != std::string::npos; at = text.find("&#10;", at + 1))
        text.replace(at, 5, "\n");
    return text;
}

}  // namespace

// True means the dialog was requested, not that the player agreed. The configuration only has to
// be there; the wording comes from the language table.
bool PluginManager::ShowRatePopUp() {
    if (!baseData() || !KorvaneLibHandler_Korvane::Instance) return false;
    KorvaneLibHandler_Korvane::Instance->ShowAlertDialog(LanguageHandler::Text(servicetext::please_rate),
                                                         LanguageHandler::Text(servicetext::rate_us),
                                                         LanguageHandler::Text(servicetext::cancel),
                                                         NativeDialogType::RATEPOPUP);
    return true;
}

// Asks only when the pop-up is enabled, the level is listed and the player hasn't rated. With
// levels 3, 7 and 10, level 7 can ask and level 8 can't. Missing game data counts as a no, because
// the rating state is unknown then.
bool PluginManager::ShowRatePopUp(int levelNumber) {
    const BaseData* config = baseData();
    if (!config || !config->RatePopUp.isEnabled || !listed(config->RatePopUp.levelNumbers, levelNumber)) return false;
    if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData || GameDataHandler::Instance->GameData->isRated)
        return false;
    return ShowRatePopUp();
}

// Unlike the rate dialog, the message here is the configuration's own text, so its line-break
// marks must be turned into real ones first.
bool PluginManager::ShowSharePopUp() {
    const BaseData* config = baseData();
    if (!config || !KorvaneLibHandler_Korvane::Instance) return false;
    KorvaneLibHandler_Korvane::Instance->ShowAlertDialog(withLineBreaks(config->SharePopUp.message),
                                                         LanguageHandler::Text(servicetext::share),
                                                         LanguageHandler::Text(servicetext::cancel),
                                                         NativeDialogType::SHAREPOPUP);
    return true;
}

bool PluginManager::ShowSharePopUp(int levelNumber) {
    const BaseData* config = baseData();
    // The order matters: the dialog opens only after the configuration and the level have passed.
    return config && listed(config->SharePopUp.levelNumbers, levelNumber) && ShowSharePopUp();
}

void PluginManager::ShowDelayToast(float Delaytime, const std::string& msg) {
    // The message is captured by copy, as the caller's string may be gone when the delay ends.
    runtime().scheduler().invoke(this, "ShowDelayToast", Delaytime, [this, msg] { ShowToast(msg); });
}

void PluginManager::NativeShare(StudioPlatform::ShareTarget target) {
    if (!isInternetAvailable) {
        ShowToast("Internet Not Available");
        return;
    }
    // The native bridge comes first, with the target translated to its own enum; the platform's
    // share is the fallback.
    if (KorvaneLibHandler_Korvane::Instance) {
        KorvaneLibHandler_Korvane::Instance->NativeSharing(toNativeShare(target));
        return;
    }
    platform_.share(target);
}

void PluginManager::MoreGames() {
    if (ServerDataHandler::Instance && ServerDataHandler::Instance->CommonData)
        MoreGames(ServerDataHandler::Instance->CommonData->MoreGames);
}

void PluginManager::MoreGames(const std::string& moreGames) {
    if (moreGames.empty()) return;
    // A dot marks a package id: "com.railwright.summit" opens that app's store page, while a name
    // without a dot becomes a publisher search.
    const bool packageId = moreGames.find('.') != std::string::npos;
    platform_.openLink((packageId ? "market://details?id=" : "market://search?q=pub:") + moreGames);
}

void PluginManager::ExitPage() {
    // The side panel is hidden even if there is no exit page to open.
    if (hideMoreGamesSide) hideMoreGamesSide();
    if (ExitGamePage::Instance) ExitGamePage::Instance->Open();
}

void PluginManager::loadExitGameTexture() {
    const BaseData* config = baseData();
    // Needs the picture loader, the configuration and a web address; if one is missing,
    // gameExitTexture keeps its value.
    if (!exitGamePicture || !config || !isWebAddress(config->ExitGame.gameLink)) return;
    exitGamePicture(config->ExitGame.gameLink,
                    whileAlive<std::uint32_t>([this](std::uint32_t texture) { gameExitTexture = texture; }));
}

void PluginManager::OpenLink(const std::string& url) {
    if (!url.empty()) platform_.openLink(url);
}

// Opens this game's own store page. The update dialog uses it too, so a change here affects
// start-up.
void PluginManager::RateUS() { platform_.openLink("market://details?id=" + Settings.packageId); }

void PluginManager::UnlockAchievment(const std::string& id) {
    if (gameServices) gameServices->ReportProgress(id, 100.0);
}

void PluginManager::PushScoreToLeaderboard(const std::string& id, long score) {
    if (gameServices) gameServices->ReportScore(id, score);
}

void PluginManager::ShowAcheivments() {
    // The wish to see the page travels as the sign-in type; there is no separate call for showing
    // it. ShowLeaderboard() does the same.
    if (gameServices) gameServices->SignIn(GameServiceClient::SignInType::ACHEIVMENTS);
}

void PluginManager::ShowLeaderboard() {
    if (gameServices) gameServices->SignIn(GameServiceClient::SignInType::LEADERBOARD);
}

// Works as a toggle: a signed-in player is logged out, anyone else is signed in with no page to
// follow.
void PluginManager::GoogleSignIn() {
    if (!gameServices) return;
    if (gameServices->signedIn())
        gameServices->Logout();
    else
        gameServices->SignIn(GameServiceClient::SignInType::NONE);
}

void PluginManager::GoogleSignInOnStart() {
    if (gameServices) gameServices->SignIn(GameServiceClient::SignInType::NONE);
}

// Passes the flag on unchanged, so the caller must hand in false for the listener to hear of a
// sign-out.
void PluginManager::OnSignOut(bool isSignIn) { OnSignIn(isSignIn); }

void PluginManager::OnSignIn(bool isSignIn) {
    if (signInListener_) signInListener_(isSignIn);
}

// There is room for one listener: a new one replaces the last, whoever set it. The owner pointer
// serves only as a key for clearSignInListener() and is not followed.
void PluginManager::setSignInListener(const void* owner, std::function<void(bool)> listener) {
    signInOwner_ = owner;
    signInListener_ = std::move(listener);
}

void PluginManager::clearSignInListener(const void* owner) {
    // If A registers, then B, and A is cleared afterwards, B's listener must stay; only the latest
    // owner can remove it.
    if (signInOwner_ != owner) return;
    signInOwner_ = nullptr;
    signInListener_ = nullptr;
}

// This and the other overloads drop the report when there is no analytics handler, so callers need
// no check of their own.
void PluginManager::SetReachedPage(AnalyticsHandler_Korvane::Page page) {
    if (AnalyticsHandler_Korvane::Instance) AnalyticsHandler_Korvane::Instance->SetReachedPage(page);
}

void PluginManager::SetReachedPage(AnalyticsHandler_Korvane::Page page, int levelNo) {
    if (AnalyticsHandler_Korvane::Instance) AnalyticsHandler_Korvane::Instance->SetReachedPage(page, levelNo);
}

void PluginManager::SetReachedPage(const std::string& page) {
    if (AnalyticsHandler_Korvane::Instance) AnalyticsHandler_Korvane::Instance->SetReachedPage(page);
}

void PluginManager::SetReachedPage(const std::string& page, int levelNo) {
    if (AnalyticsHandler_Korvane::Instance) AnalyticsHandler_Korvane::Instance->SetReachedPage(page, levelNo);
}
