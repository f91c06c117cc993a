/*
 * Shows a page at the level's end and leads on to the next level, reading the ad front through the
 * subclass hooks. Open resets the flags and activates the object; Close or nextLevelAfter sets
 * leaving_, and from then until the next Open neither Close nor Answer acts. Open also takes the
 * hold on the buttons beneath, and onDisable gives it back.
 */
#include "legacypages/LegacyResultPrompt.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "frontend/ClickEventManager.h"
#include "level/LevelCompletePage.h"
#include "localisation/setLanguageText.h"
#include "localisation/TextKeys.h"

void LegacyResultPrompt::start() {
    // Open may have run before the first frame, and a page already open must not be hidden by its
    // own start.
    if (!opened_) gameObject().setActive(false);
}

void LegacyResultPrompt::onDisable() { hold(false); }

void LegacyResultPrompt::hold(bool on) { ClickEventManager::SetCoveredBy(this, on); }

AdsManager* LegacyResultPrompt::front() { return AdsManager::Instance(runtime()); }

bool LegacyResultPrompt::OpenAfter(int level) {
    AdsManager* older = front();
    if (!older || !older->isLoaded || !listed(*older, level)) return false;
    Open();
    return true;
}

void LegacyResultPrompt::Open() {
    if (LevelCompletePage::Instance) LevelCompletePage::Instance->Close();
    opened_ = true;
    leaving_ = false;
    const AdsManager* older = front();
    if (Description) Description->setText(older ? message(*older) : std::string());
    const int bonus = older ? unpaidBonus(*older) : 0;
    if (Reward) {
        Reward->gameObject().setActive(bonus > 0);
        if (bonus > 0) localisedWidget(*Reward).show(gametext::legacy_reward, std::to_string(bonus));
    }
    gameObject().setActive(true);
    hold(true);
}

void LegacyResultPrompt::Close() {
    // Without this check the back key, pressed during an answer's delay, would ask for the next
    // level a second time.
    if (leaving_) return;
    leaving_ = true;
    if (LevelCompletePage::Instance) LevelCompletePage::Instance->OpenNextLevel();
}

void LegacyResultPrompt::Answer() {
    if (leaving_) return;
    answer();
}

void LegacyResultPrompt::nextLevelAfter(float seconds) {
    leaving_ = true;
    // The result page is looked up when the delay ends, not when the answer is given.
    runtime().scheduler().invoke(this, "OpenNextLevel", seconds, [] {
        if (LevelCompletePage::Instance) LevelCompletePage::Instance->OpenNextLevel();
    });
}

void LegacyResultPrompt::update() {
    const engine::Input* input = engine::Input::of(runtime());
    if (!input) return;
    if (input->getKeyDown(engine::Key::Enter))
        Answer();
    else if (input->backKeyDown())
        Close();
}
