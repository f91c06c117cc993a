/*
 * Hands the requests of level play on to the PluginManager component of the same object, which is
 * looked up anew at each call, so a request without a hub simply does nothing. awake publishes the
 * component as the level services' Instance and onDestroy withdraws it. Two paths differ: the
 * older front's more-games request goes to AdsManager, and ShowRatePopUp works down a chain of
 * prompts until one takes the turn.
 */
#include "scenes/HubLevelServices.h"

#include "ads/AdsManager.h"
#include "ads/RewardPayout.h"
#include "engine/core/GameObject.h"
#include "legacypages/RatePage.h"
#include "legacypages/SharePage.h"
#include "level/LevelCompletePage.h"
#include "services/PluginManager.h"
#include "services/RatePopHandler.h"

namespace {

PluginManager* hubOf(engine::GameObject& object) { return object.getComponent<PluginManager>(); }

}  // namespace

void HubLevelServices::awake() {
    // The hub of a second start scene removes itself; so does its door.
    if (hubOf(gameObject()) != PluginManager::Instance) return;
    // PluginManager::Instance has to be set before this awake runs: while it is still null, the
    // test above fails for a real hub too and nothing is installed.
    Instance = this;
}

void HubLevelServices::onDestroy() {
    // A duplicate that left awake early is destroyed as well, and must not clear the pointer of
    // the one in use.
    if (Instance == this) Instance = nullptr;
}

void HubLevelServices::RequestInterstitial() {
    if (auto* hub = hubOf(gameObject())) hub->RequestInterstitial();
}

void HubLevelServices::ShowLevelCompleteInterstitial() {
    if (auto* hub = hubOf(gameObject())) hub->ShowLevelCompletedInterstitialAd();
}

void HubLevelServices::ShowLevelFailedInterstitial() {
    if (auto* hub = hubOf(gameObject())) hub->ShowLevelFailedInterstitialAd();
}

void HubLevelServices::ShowPauseToHomeInterstitial() {
    if (auto* hub = hubOf(gameObject())) hub->ShowPauseToHomeInterstitalAd();
}

void HubLevelServices::SubmitScore(const std::string& leaderboardId, int value) {
    if (auto* hub = hubOf(gameObject())) hub->PushScoreToLeaderboard(leaderboardId, value);
}

void HubLevelServices::UnlockAchievement(const std::string& achievementId) {
    if (auto* hub = hubOf(gameObject())) hub->UnlockAchievment(achievementId);
}

void HubLevelServices::NativeShare(ShareKind kind) {
    auto* hub = hubOf(gameObject());
    if (!hub) return;
    // Each kind is matched by name, so the two enums may differ in order and values. There is no
    // default: a kind without a case here shares nothing.
    switch (kind) {
        case ShareKind::TWITTER:
            hub->NativeShare(StudioPlatform::ShareTarget::Twitter);
            break;
        case ShareKind::WHATSAPP:
            hub->NativeShare(StudioPlatform::ShareTarget::WhatsApp);
            break;
        case ShareKind::COMMON:
            hub->NativeShare(StudioPlatform::ShareTarget::Common);
            break;
        case ShareKind::FACEBOOK:
            hub->NativeShare(StudioPlatform::ShareTarget::Facebook);
            break;
    }
}

void HubLevelServices::ShowRewardedVideo(RewardKind kind) {
    // The hub takes an ad placement rather than a reward, so the kind is translated first.
    if (auto* hub = hubOf(gameObject())) hub->ShowRewardedVideoAd(placementFor(kind));
}

void HubLevelServices::ShowMoreGames() {
    if (auto* hub = hubOf(gameObject())) hub->MoreGames();
}

void HubLevelServices::ShowOlderFrontMoreGames() {
    // This front is found through the runtime, so the call does not depend on a hub on this
    // object.
    if (AdsManager* front = AdsManager::Instance(runtime())) front->ShowMoreGames();
}

void HubLevelServices::OpenStorePage() {
    if (auto* hub = hubOf(gameObject())) hub->RateUS();
}

void HubLevelServices::ShowToast(const std::string& text) {
    if (auto* hub = hubOf(gameObject())) hub->ShowToast(text);
}

void HubLevelServices::SetReachedPage(AnalyticsHandler_Korvane::Page page, int levelNo) {
    if (auto* hub = hubOf(gameObject())) hub->SetReachedPage(page, levelNo);
}

void HubLevelServices::ShowRatePopUp(int levelNumber) {
    auto* hub = hubOf(gameObject());
    if (!hub) return;
    // A popup in the scene replaces the hub's dialog altogether: if it exists but answers false,
    // the hub's rating is not tried and the turn passes to the share dialog.
    const bool asked = RatePopHandler::Instance ? RatePopHandler::Instance->ShowRatePopUp(levelNumber)
                                                : hub->ShowRatePopUp(levelNumber);
    // One question at a time: the share dialog waits for a level without the rating,
    // and the older front's pages for a level the hub asked nothing after.
    if (asked || hub->ShowSharePopUp(levelNumber)) return;
    // Those pages lead on to the next level: never after a lost one.
    if (!LevelCompletePage::Instance || LevelCompletePage::Instance->failed()) return;
    // A rate page that reports it opened ends the chain, so the share page does not open over it
    // after the same level.
    if (RatePage::Instance && RatePage::Instance->OpenAfter(levelNumber)) return;
    if (SharePage::Instance) SharePage::Instance->OpenAfter(levelNumber);
}
