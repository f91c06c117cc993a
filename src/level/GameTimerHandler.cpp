/*
 * Counts the level's time budget down and shows it as minutes and seconds. UpdateTime loads a
 * budget, and update spends it only while isStartUpdate is set and the game is in GamePlay, so the
 * tutorial and pauses can hold it. When the budget is gone, GamePlayManager is told once through
 * OnTimeOut.
 */
#include "level/GameTimerHandler.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "level/GamePlayManager.h"
#include "state/GlobalVariables.h"

void GameTimerHandler::awake() {
    Instance = this;
    text_ = gameObject().getComponent<engine::Text>();
}

void GameTimerHandler::onDestroy() {
    // Leaves Instance alone if another clock has already taken it over.
    if (Instance == this) Instance = nullptr;
}

std::string GameTimerHandler::Format(int minutes, int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

void GameTimerHandler::show() {
    if (text_) text_->setText(Format(min, sec));
}

void GameTimerHandler::start() { show(); }

// 125 seconds become 2 and 5, shown as 02:05. Clearing timedOut_ lets the new budget run out in
// its turn.
void GameTimerHandler::UpdateTime(int timeToChange) {
    mf_LevelCompleteTimer = static_cast<float>(timeToChange);
    min = timeToChange / 60;
    sec = timeToChange % 60;
    timedOut_ = false;
    show();
}

void GameTimerHandler::update() {
    if (!isStartUpdate || GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    const float dt = runtime().clock().deltaTime();
    mf_LevelCompleteTimer -= dt;

    if (mf_LevelCompleteTimer <= 5.0f) {
        isColorChange = true;
    } else if (isColorChange) {
        isColorChange = false;
        if (text_) text_->setColor(BaseColor);
    }
    // colorVal holds which colour comes next: 0 for alert, otherwise base.
    if (isColorChange) {
        _fColorChnageTimeCu += dt;
        if (_fColorChnageTimeCu >= _fColorChnageTime) {
            if (text_) text_->setColor(colorVal == 0 ? AlertColor : BaseColor);
            _fColorChnageTimeCu = 0.0f;
            colorVal = colorVal == 0 ? 1 : 0;
        }
    }

    // Rounding up shows 4.2 seconds as 5, so 00:00 appears only when no time is left.
    const int c = std::max(0, static_cast<int>(std::ceil(mf_LevelCompleteTimer)));
    min = c / 60;
    sec = c % 60;
    show();

    // Out of time: the player has lost this run. Once per budget.
    if (mf_LevelCompleteTimer <= 0.0f && !timedOut_) {
        timedOut_ = true;
        if (GamePlayManager::Instance) GamePlayManager::Instance->OnTimeOut();
    }
}
