/*
 * Runs the end-of-level page. Open pays the crash bonus, stores progress, asks for an interstitial
 * and starts the count-ups; the button handlers then load another scene or turn to LevelServices
 * for videos and sharing. Coins, level sequence and score live in the preferences, so
 * refreshTotalCoins has to follow a credit for the balance on screen to agree. Open does its work
 * once per page, guarded by opened_, while Show merely brings the page back. ShowScore stands
 * apart and can be called repeatedly as the score grows.
 */
#include "level/LevelCompletePage.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/BridgeManager_Korvane.h"
#include "level/LevelEnabler.h"
#include "level/LevelServices.h"
#include "state/GlobalVariables.h"
#include "state/Saturating.h"

namespace {
// The stars' entrance: the first 0.4 s after the page opens, the others 0.45 s apart,
// each taking 0.4 s, while the first figure starts counting up at 1 s.
constexpr float kFirstStar = 0.4f;
constexpr float kStarStep = 0.45f;
constexpr float kStarPop = 0.4f;
}  // namespace

void LevelCompletePage::start() {
    Instance = this;
    if (XButton) {
        XButton->setActive(true);
        if (auto* button = XButton->getComponent<engine::Button>()) button->setInteractable(true);
    }
    // Open may have run before this first frame. Hiding the page then would lose the result, since
    // a later Open skips the full opening.
    if (!opened_) gameObject().setActive(false);
}

void LevelCompletePage::onDestroy() {
    // A newer page may already have registered itself, and the end of the older one must not clear
    // that.
    if (Instance == this) Instance = nullptr;
}

void LevelCompletePage::credit(int coins, bool toast) {
    if (runtime().hasPreferences()) BridgeManager_Korvane::Credit(runtime().preferences(), coins, toast);
}

void LevelCompletePage::refreshTotalCoins() {
    if (TotalCoins && runtime().hasPreferences())
        TotalCoins->setText(std::to_string(runtime().preferences().getInt(GlobalVariables::sTotalCoinsAvaliable)));
}

void LevelCompletePage::Open(Outcome outcome) {
    // Every step below pays or counts: never twice for one level end.
    if (opened_) {
        // The outcome of a repeated call is dropped: Failed followed by Completed stays Failed.
        Show();
        return;
    }
    opened_ = true;
    outcome_ = outcome;
    auto& rt = runtime();
    gameObject().setActive(true);
    // A lost level has no next level to go to and nothing to boast of.
    if (NextButton) NextButton->setActive(!failed());
    if (ShareButton) ShareButton->setActive(!failed());
    // Credited before refreshTotalCoins and countUp read the balance, so both show it with the
    // bonus in: 1000 coins and a bonus of 250 appear as 1250.
    credit(GlobalVariables::bonusCash, false);
    // The damage shown is a random figure from 80 to 100, not a measure of the crash, and goes
    // nowhere but into countUp.
    const int damage = rt.random().range(80, 100);
    if (auto* sound = SoundController::Instance) sound->PlayLevelComplete();
    // Without preferences the page still opens with its buttons set, but no progress is stored, no
    // interstitial is asked for and no figure counts up.
    if (!rt.hasPreferences()) return;
    auto& prefs = rt.preferences();

    const auto& countKey = GlobalVariables::CountForRateAndShare;
    prefs.setInt(countKey, prefs.hasKey(countKey) ? saturatingAdd(prefs.getInt(countKey), 1) : 1);
    count = prefs.getInt(countKey);
    refreshTotalCoins();
    // A lost level asks for the level-failed interstitial, which may skip every other one.
    if (failed())
        LevelServices::Get().ShowLevelFailedInterstitial();
    else
        LevelServices::Get().ShowLevelCompleteInterstitial();
    if (auto* sound = SoundController::Instance) {
        for (auto* source : {sound->_TrainSource, sound->_BGSource, sound->_BlastSound, sound->_Explosion})
            if (source) source->stop();
    }

    auto& services = LevelServices::Get();
    if (!failed()) advanceProgress();
    countUp(damage);
    services.ShowRatePopUp(count);
}

// Reads the preferences unchecked: Open calls this after its own hasPreferences test, and another
// caller must test first too.
void LevelCompletePage::advanceProgress() {
    auto& prefs = runtime().preferences();
    auto& services = LevelServices::Get();
    const int completed = saturatingAdd(prefs.getInt(GlobalVariables::LevelIncrement), 1);
    prefs.setInt(GlobalVariables::LevelIncrement, completed);
    // The tests are "more than", not "equal to", so an unlock is asked for again on each later
    // completion.
    if (completed > 2) services.UnlockAchievement(LevelServices::AchievementMoreThan2);
    if (completed > 5) services.UnlockAchievement(LevelServices::AchievementMoreThan5);
    if (completed > 10) services.UnlockAchievement(LevelServices::AchievementMoreThan10);
    if (completed > 20) services.UnlockAchievement(LevelServices::AchievementMoreThan20);

    // Kept from before the sequence moves, because the unlock below is worked out from the old
    // value. With n = 20, v = 5 stores 6 and opens 6, while v = 20 stores 1 and still opens 20.
    const int v = prefs.getInt(GlobalVariables::LevelSequence);
    const int n =
        LevelEnabler::mee ? static_cast<int>(LevelEnabler::mee->levels_all.size()) : GlobalVariables::iTotalLevels;
    spdlog::debug("Levels Length {}  : {}", n, v);
    // Outside 1..n the stored number selects no layout: start over at 1.
    if (v >= 1 && v < n) {
        prefs.setInt(GlobalVariables::LevelSequence, v + 1);
        spdlog::debug("Level ++");
    } else {
        prefs.setInt(GlobalVariables::LevelSequence, 1);
        spdlog::debug("Level Sequnce Reseted");
    }
    spdlog::debug("Level Seq :: {}", prefs.getInt(GlobalVariables::LevelSequence));
    // Finishing a level opens the one after it (the last opens nothing new); the count
    // only grows, so starting the sequence over never takes an opened level back.
    const int opened = std::clamp(v >= 1 ? saturatingAdd(v, 1) : 1, 1, std::max(n, 1));
    if (opened > prefs.getInt(GlobalVariables::sTotalUnlockedLevels))
        prefs.setInt(GlobalVariables::sTotalUnlockedLevels, opened);

    // The leaderboard gets the running total, not the 1000 just earned.
    const int score = saturatingAdd(prefs.getInt(GlobalVariables::TotalScoreLeaderboards), 1000);
    prefs.setInt(GlobalVariables::TotalScoreLeaderboards, score);
    services.SubmitScore(LevelServices::LeaderboardId, score);
}

void LevelCompletePage::countUp(int damage) {
    auto& prefs = runtime().preferences();
    auto& tw = runtime().tweens();
    auto* self = &gameObject();
    // The figures run in turn, each for 1 s with half a second between: damage from 1 s to 2 s,
    // bonus from 2.5 s to 3.5 s, balance from 4 s to 5 s.
    tw.value(self, 0, damage, 1.0f, [this](int x) { updateDamagePercent(x); }).ease(engine::Ease::OutQuad).delay(1.0f);
    tw.value(self, 0, GlobalVariables::bonusCash, 1.0f, [this](int x) { updateBonusText(x); })
        .ease(engine::Ease::OutQuad)
        .delay(2.5f);
    tw.value(self, 0, prefs.getInt(GlobalVariables::sTotalCoinsAvaliable), 1.0f, [this](int x) { updateTotalCash(x); })
        .ease(engine::Ease::OutQuad)
        .delay(4.0f);
}

void LevelCompletePage::ShowScore(int stars, int xp, int reward) {
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        if (!Stars[i]) continue;
        // With two stars booked, entries 0 and 1 are lit and entry 2 is hidden.
        const bool lit = static_cast<int>(i) < stars;
        // A star lit now pops in: from nothing, past its full size, settling; one after
        // another, before the figures count up.
        if (lit && !Stars[i]->activeSelf()) {
            // Shrunk before it is activated, or the star would stand at full size during its
            // delay. Lit in one call, the three start at 0.4, 0.85 and 1.3 s.
            Stars[i]->transform().setLocalScale(glm::vec3(0.0f, 0.0f, 1.0f));
            runtime()
                .tweens()
                .scale(*Stars[i], glm::vec3(1.0f), kStarPop)
                .ease(engine::Ease::OutBack)
                .delay(kFirstStar + kStarStep * static_cast<float>(i));
        }
        // Comes after the activeSelf test above, so that a repeated call with the same count
        // leaves a running entrance alone.
        Stars[i]->setActive(lit);
    }
    if (XpText) XpText->setText(std::to_string(xp));
    if (StarReward) StarReward->setText(std::to_string(reward));
}

void LevelCompletePage::Close() { gameObject().setActive(false); }

void LevelCompletePage::Show() {
    gameObject().setActive(true);
    // The balance may have changed while the page was covered.
    refreshTotalCoins();
}

void LevelCompletePage::updateDamagePercent(int value) {
    if (Damage) Damage->setText(std::to_string(value) + " %");
}
void LevelCompletePage::updateBonusText(int value) {
    if (DamageCash) DamageCash->setText(std::to_string(value));
}
void LevelCompletePage::updateTotalCash(int value) {
    if (TotalCash) TotalCash->setText(std::to_string(value));
}

void LevelCompletePage::NextClick() { OpenNextLevel(); }

void LevelCompletePage::OpenNextLevel() {
    // No level number is passed on: advanceProgress has already stored the next one, and
    // LevelEnabler::awake reads it when the level scene is created.
    GlobalVariables::sSceneToBeLoaded = "TrainSelection";
    runtime().loadScene("LoadingScene");
}

void LevelCompletePage::Retry() {
    // After a completed level the stored sequence has already moved on, so the replay needs this
    // flag. It must be set before the load, and LevelEnabler::awake clears it once used.
    GlobalVariables::LoadSameLevel = true;
    runtime().loadScene(runtime().scene().name());
}

void LevelCompletePage::HomeButtonClick() { runtime().loadScene("MenuScene"); }

void LevelCompletePage::MoreGames() { LevelServices::Get().ShowMoreGames(); }
// This and FreeCash only ask for the video; the coins are paid in GiveRewardAmount and
// GiveFreeCashAmount.
void LevelCompletePage::XReward() { LevelServices::Get().ShowRewardedVideo(LevelServices::RewardKind::XRward); }
void LevelCompletePage::FreeCash() {
    LevelServices::Get().ShowRewardedVideo(LevelServices::RewardKind::FreeCashLevelComplete);
}
void LevelCompletePage::TwitterButton() { LevelServices::Get().NativeShare(LevelServices::ShareKind::TWITTER); }
void LevelCompletePage::WhatsappButton() { LevelServices::Get().NativeShare(LevelServices::ShareKind::WHATSAPP); }
void LevelCompletePage::ShareClicked() { LevelServices::Get().NativeShare(LevelServices::ShareKind::COMMON); }

void LevelCompletePage::GiveRewardAmount() {
    if (XButton)
        if (auto* button = XButton->getComponent<engine::Button>()) button->setInteractable(false);
    // Pays the bonus on top of what Open credited, so a bonus of 250 comes to 500 in all.
    credit(GlobalVariables::bonusCash, true);
    refreshTotalCoins();
}

void LevelCompletePage::GiveFreeCashAmount() {
    credit(500, true);
    refreshTotalCoins();
}
