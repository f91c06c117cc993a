/*
 * Adds each frame's time to a running float during play and rewrites the label from its whole
 * seconds.
 */
#include "level/TimerForLevels.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "state/GlobalVariables.h"

void TimerForLevels::awake() {
    if (!_text) _text = gameObject().getComponent<engine::Text>();
}

void TimerForLevels::update() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    mf_TimerVal += runtime().clock().deltaTime();
    // 125.7 s truncates to 125 and reads "Time - 02 : 05"; minutes run on past 59.
    const int whole = static_cast<int>(mf_TimerVal);
    min = whole / 60;
    sec = whole % 60;
    char buf[48];
    std::snprintf(buf, sizeof buf, "Time - %02d : %02d", min, sec);
    if (_text) _text->setText(buf);
}
