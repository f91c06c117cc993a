/*
 * Turns page reports into ad placement and keeps the coin bonuses and dialogs of the older front.
 * A report enters at PageReached, may wait out a delay, and reaches SetStatus, which records the
 * page, lets ShowAds choose a network and then may call RequestAd. Those steps share canRequestAd,
 * which spaces the ads, and alternativeAdsString, which says whose turn it is. Dialogs take two
 * steps: ShowAlertDialog notes what was asked in alertType and AlertCallback consumes it when the
 * answer arrives. The rating and sharing bonuses are each held to one payment by a key in the
 * preferences.
 */
#include "ads/AdsManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "ads/IdleAdAdapters.h"
#include "ads/RewardPayout.h"
#include "ads/SceneLookup.h"
#include "engine/storage/Preferences.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "services/InstallCount.h"
#include "services/KorvaneLibHandler.h"
#include "services/PluginManager.h"
#include "state/GlobalVariables.h"
#include "state/Saturating.h"

namespace {

// An unset turn counts as admob's, so a page listed for both networks starts there.
bool admobNext(const std::string& alternative) { return alternative.empty() || alternative == "admob"; }

// Types without a placement of their own, None included, fall through to Revive.
// VideoRewardSuccess relies on this when no reward is pending.
RewardType_Korvane placementOf(RewardType type) {
    switch (type) {
        case RewardType::TrainUnlock:
            return RewardType_Korvane::TrainUnlock;
        case RewardType::XRward:
            return RewardType_Korvane::XRward;
        case RewardType::FreeCashLevelComplete:
            return RewardType_Korvane::FreeCashLevelComplete;
        case RewardType::FreeCashTrainSelection:
            return RewardType_Korvane::FreeCashTrainSelection;
        case RewardType::None:
        case RewardType::Coins:
        case RewardType::Unlock:
        case RewardType::WatchToResume:
            break;
    }
    return RewardType_Korvane::Revive;  // pays nothing
}

bool contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

AdsManager::AdsManager(StudioPlatform& platform, StudioSettings settings)
    : ReadXML(platform), settings_(std::move(settings)) {
    // The body reads settings_ because the parameter has already been moved from.
    ids.xmlUrl = settings_.xmlUrl;
    ids.backupURL = settings_.xmlBackupUrl;
    ids.localXmlFileName = settings_.packedXml;
}

// A failed lookup is not remembered: while the pointer is null, each call searches the scenes
// again.
AdsManager* AdsManager::Instance(engine::Runtime& runtime) {
    if (!_instance) _instance = findInScenes<AdsManager>(runtime);
    return _instance;
}

// The newest front takes over _instance unconditionally, but claims the page reports only when no
// other object receives them yet.
void AdsManager::awake() {
    _instance = this;
    if (!AdFrontPages::Instance) AdFrontPages::Instance = this;
    runtime().dontDestroyOnLoad(gameObject());
    // The native side answers the older bridge's dialogs on this object.
    answerMessage("AlertCallback", [this](const std::string& input) { AlertCallback(input); });
}

void AdsManager::start() {
    ReadXML::start();
    countInstall();
}

// Waiting routines and delayed calls capture this object, so they are cancelled here. The shared
// pointers are cleared only if they still name this front, which leaves a successor registered.
void AdsManager::onDestroy() {
    ReadXML::onDestroy();
    runtime().scheduler().cancelAll(this);
    if (_instance == this) _instance = nullptr;
    if (AdFrontPages::Instance == this) AdFrontPages::Instance = nullptr;
}

KorvaneLibHandler* AdsManager::bridge() { return findInScenes<KorvaneLibHandler>(runtime()); }

void AdsManager::countInstall() {
    // The service hub counts the install too; one count per device is enough.
    if (!PluginManager::Instance) countInstallOnce(platform(), runtime(), settings_);
}

// With a balance of 100, adding 50 stores 150, may show a toast and raises the event with 150.
// Adding -30 to 100 stores 70 and raises the event, but never shows a toast.
void AdsManager::AddCoins(int addCoins, bool showToast) {
    if (!runtime().hasPreferences()) return;
    auto& prefs = runtime().preferences();
    const int total = saturatingAdd(prefs.getInt(GlobalVariables::sTotalCoinsAvaliable), addCoins);
    prefs.setInt(GlobalVariables::sTotalCoinsAvaliable, total);
    if (addCoins > 0 && showToast)
        ShowToast(std::to_string(addCoins) + " " + LanguageHandler::Text(servicetext::coins_added));
    CoinsAddedEvent.invoke(total);
}

void AdsManager::PageReached(ReachedPage page, int levelNum) {
    // A result page left before its delay ran out is not reported over the next page.
    if (pendingStatus_) runtime().scheduler().stop(std::exchange(pendingStatus_, 0));
    if (page == ReachedPage::LevelComplete)
        SetStatusWithDelay(page, ids.levelCompleteAdDelay, levelNum);
    else if (page == ReachedPage::LevelFail)
        SetStatusWithDelay(page, ids.levelFailAdDelay, levelNum);
    else
        SetStatus(page, levelNum);
}

void AdsManager::SetStatusWithDelay(ReachedPage page, float delay, int levelNum) {
    pendingStatus_ = runtime().scheduler().start(this, setStatusAfter(page, delay, levelNum));
}

// The id is cleared before the report goes out, because from then on there is no wait left for
// PageReached to stop.
engine::Routine AdsManager::setStatusAfter(ReachedPage page, float delay, int levelNum) {
    co_await engine::WaitForSeconds{delay};
    pendingStatus_ = 0;
    SetStatus(page, levelNum);
}

void AdsManager::SetStatus(ReachedPage page, int /*levelNum*/) {
    if (page == ReachedPage::Menu && runtime().hasPreferences() && !runtime().preferences().hasKey(kFirstMenuKey)) {
        // The first menu signs the player in to the game service, through the hub so
        // that the menu's sign-in button follows the answer.
        if (PluginManager::Instance) PluginManager::Instance->GoogleSignInOnStart();
        runtime().preferences().setString(kFirstMenuKey, "PlayedAlready");
    }
    // The page must be set before RequestAd reads it. ShowAds may clear canRequestAd, in which
    // case the request is left to the end of the wait between ads.
    currentPage = page;
    ShowAds(static_cast<int>(page));
    if (canRequestAd) RequestAd();
}

bool AdsManager::listsPage(const std::string& placements, int page) {
    return placements.find(std::to_string(page)) != std::string::npos;
}

// A page listed for both networks goes to admob when it is admob's turn. Otherwise it uses up
// canRequestAd and hands the next turn to admob. A page listed only for the others needs
// canRequestAd as well, and a page in neither text shows nothing. The admob branches return early
// and so never start the wait below.
void AdsManager::ShowAds(int num) {
    const bool admob = listsPage(admobPlacementsInfo, num);
    const bool other = listsPage(otherAdsPlacementsInfo, num);
    AdmobHandler* admobAds = AdmobHandler::Instance(runtime());
    if (admob && other) {
        if (admobNext(alternativeAdsString)) {
            if (admobAds) admobAds->ShowIntersitial();
            return;
        }
        if (!canRequestAd) return;
        canRequestAd = false;
        alternativeAdsString = "admob";
    } else if (admob) {
        if (admobAds) admobAds->ShowIntersitial();
        return;
    } else if (other && canRequestAd) {
        canRequestAd = false;
    } else {
        return;
    }
    // The flag was cleared above and comes back only after adtoAdDelay seconds, so a second page
    // reached in that time cannot start another video. The video is shown with None, as a page's
    // ad owes the player no reward.
    runtime().scheduler().start(this, MakeRequestAdAvailable());
    ShowRewardedVideo(RewardType::None);
}

engine::Routine AdsManager::MakeRequestAdAvailable() {
    co_await engine::WaitForSeconds{static_cast<float>(ids.adtoAdDelay)};
    canRequestAd = true;
    RequestAd();
}

// Asks only during play and on admob's turn. In other cases canRequestAd keeps its value, so the
// permission is still there when play begins.
void AdsManager::RequestAd() {
    if (currentPage != ReachedPage::InGame || !admobNext(alternativeAdsString)) return;
    if (AdmobHandler* admobAds = AdmobHandler::Instance(runtime())) admobAds->RequestInterstitial();
    canRequestAd = false;
}

// The type is stored before the show because the completion call carries no reward of its own. A
// later request replaces an earlier one that was never completed.
void AdsManager::ShowRewardedVideo(RewardType type) {
    currentRewardType = type;
    if (isEngineVideoOnTop) {
        if (EngineVideoAdHandler* engineAds = EngineVideoAdHandler::Instance(runtime())) engineAds->ShowRewardedAd();
    } else if (AdmobHandler* admobAds = AdmobHandler::Instance(runtime())) {
        admobAds->RequestRewardBasedVideo();
    }
}

void AdsManager::VideoRewardSuccess() {
    spdlog::debug("VideoRewardSuccess here");
    // Taking the type and leaving None in one step means a repeated completion finds nothing to
    // pay: after TrainUnlock is paid, the next call maps None to Revive.
    const RewardType paid = std::exchange(currentRewardType, RewardType::None);
    payRewardedVideo(placementOf(paid));
}

void AdsManager::ShowMoreGames() {
    const std::string& target = ids.moreGamesPackage;
    if (target.empty()) return;
    // A target such as "com.example.game" opens that store page, while "train games" has no "com."
    // in it and becomes a search.
    const bool package = target.find("com.") != std::string::npos;
    platform().openLink((package ? "market://details?id=" : "market://search?q=") + target);
}

bool AdsManager::isGameInstalled(const std::string& packageName) {
    KorvaneLibHandler* older = bridge();
    return older && older->IsGameInstalled(packageName);
}

void AdsManager::ShowToast(const std::string& msg) {
    if (KorvaneLibHandler* older = bridge()) older->ShowToast(msg);
}

// The purpose is recorded before the native call, so an answer that came back during that call
// would still be recognised. Without a bridge no dialog opens and alertType is left alone.
void AdsManager::ShowAlertDialog(const std::string& msg, const std::string& yesButtonName,
                                 const std::string& noButtonName, AlertType currentAlert) {
    KorvaneLibHandler* older = bridge();
    if (!older) return;
    alertType = currentAlert;
    older->ShowAlertDialog(msg, yesButtonName, noButtonName);
}

void AdsManager::AlertCallback(const std::string& input) {
    // The hub's dialogs answer on the same object: only an answer to this front's counts.
    if (alertType == AlertType::None) return;
    spdlog::debug("Alert dialog call back :: {}", input);
    // Any answer uses up the pending purpose, not only "yes", so a second answer to the same
    // dialog is dropped by the check above.
    const AlertType answered = std::exchange(alertType, AlertType::None);
    if (input != "yes") return;
    switch (answered) {
        case AlertType::Quit:
            runtime().requestQuit();
            return;
        case AlertType::Rate:
            RateGame();
            return;
        case AlertType::Share:
            shareOnFacebook();
            return;
        case AlertType::None:
            return;
    }
}

// The store page opens on every call, but the bonus is paid only while the rated key is absent.
void AdsManager::RateGame() {
    platform().openLink("market://details?id=" + settings_.packageId);
    if (!runtime().hasPreferences() || IsRated()) return;
    AddCoins(rateBonus, true);
    runtime().preferences().setString(kRatedKey, "RatedAlready");
}

void AdsManager::shareOnFacebook() {
    if (KorvaneLibHandler* older = bridge()) older->ShareTextFB(older->productName, ids.shareUrl);
    // The bonus follows two seconds later. The call is scheduled under this object, so onDestroy
    // cancels it if the front goes first.
    runtime().scheduler().invoke(this, "ShareCallback", 2.0f, [this] { ShareCallback(); });
}

// Two shares within the delay schedule two calls; the first writes the key and the second then
// stops here.
void AdsManager::ShareCallback() {
    if (!runtime().hasPreferences() || IsShared()) return;
    // Paid whether or not the share went through, once a device.
    AddCoins(shareBonus, false);
    runtime().preferences().setString(kSharedKey, "SharedAlready");
}

void AdsManager::ShowShareDialog() {
    ShowAlertDialog(shareMessage, LanguageHandler::Text(servicetext::share), LanguageHandler::Text(servicetext::cancel),
                    AlertType::Share);
}

// The dialog appears only on levels listed in shareLevels, so an empty list never brings it up.
void AdsManager::ShowShareDialog(int currentLevel) {
    if (contains(shareLevels, currentLevel)) ShowShareDialog();
}

// A player who has rated is not asked again, whereas the share dialog can return after its bonus
// was paid.
void AdsManager::ShowRateDialog() {
    if (IsRated()) return;
    ShowAlertDialog(rateMessage, LanguageHandler::Text(servicetext::ok), LanguageHandler::Text(servicetext::cancel),
                    AlertType::Rate);
}

void AdsManager::ShowRateDialog(int currentLevel) {
    if (contains(rateLevels, currentLevel)) ShowRateDialog();
}

// Without preferences this and IsRated answer false, which is why the paying methods test for
// preferences separately.
bool AdsManager::IsShared() const { return runtime().hasPreferences() && runtime().preferences().hasKey(kSharedKey); }

bool AdsManager::IsRated() const { return runtime().hasPreferences() && runtime().preferences().hasKey(kRatedKey); }
