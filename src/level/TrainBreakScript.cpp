/*
 * Turns presses into brake and accelerator settings on the level's GamePlayManager, one class
 * serving both buttons. A brake press, or a reverse press while TrainDirection is -1, holds the
 * brake until Release. Any other reverse press leaves it to a timed pickup to lift the brake, and
 * the static waitForbreak makes Release stand back until then.
 */
#include "level/TrainBreakScript.h"

#include <spdlog/spdlog.h>

#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/LevelEnabler.h"
#include "state/GlobalVariables.h"

namespace {
void setAccel(GamePlayManager& gm, float v) {
    if (gm._gAccelSlider) gm._gAccelSlider->setValue(v);
}
void brakeSound() {
    if (SoundController::Instance) SoundController::Instance->PlayBreakSound();
}
}  // namespace

void TrainBreakScript::start() {
    if (isReverse) showReverseImage(1);
    // Both values are static and outlast the level's objects, so they are set afresh here.
    waitForbreak = false;
    LevelEnabler::TrainDirection = 1;
}

// The scheduled pickup captures this, so it must not fire once the component is gone.
void TrainBreakScript::onDestroy() { runtime().scheduler().cancelAll(this); }

void TrainBreakScript::showReverseImage(int index) {
    if (auto* image = gameObject().getComponent<engine::Image>()) image->setSprite(ReverseButtons[index]);
}

void TrainBreakScript::onPointerDown(engine::PointerEvent&) { Press(); }
void TrainBreakScript::onPointerUp(engine::PointerEvent&) { Release(); }

void TrainBreakScript::Press() {
    auto* gm = GamePlayManager::Instance;
    if (!gm || GlobalVariables::mGameState != eGAME_STATE::GamePlay) return;
    if (!isReverse) {
        // Level 3 switches instructions off first, so its press takes the ordinary branch below.
        if (GlobalVariables::iCurrentLevel == 3) gm->IsInstructionAvlaiable = false;
        // Under instruction a press works only at the Break step, which it moves on to Reverse; at
        // any other step it does nothing.
        if (gm->IsInstructionAvlaiable && GlobalVariables::mInsState == e_INSTRUCTION_STATE::Break) {
            gm->ChangeInstructionState(e_INSTRUCTION_STATE::Reverse);
            gm->f_DiffInSpeed = 0.0f;
            setAccel(*gm, 0.0f);
            gm->mb_IsBreak = true;
            brakeSound();
        } else if (!gm->IsInstructionAvlaiable) {
            gm->f_DiffInSpeed = -1.0f;
            setAccel(*gm, 0.0f);
            gm->mb_IsBreak = true;
            brakeSound();
        }
        return;
    }
    if (!GameTimerHandler::Instance || !GameTimerHandler::Instance->isStartUpdate) {
        spdlog::debug("reverse dont work");
        return;
    }
    if (LevelEnabler::TrainDirection == -1) {
        setAccel(*gm, 3.0f);
        gm->mb_IsBreak = true;
        brakeSound();
        showReverseImage(0);
        if (reverseIndication) reverseIndication->setActive(true);
    } else {
        if (reverseIndication) reverseIndication->setActive(false);
        waitForbreak = true;
        gm->mb_IsBreak = true;
        setAccel(*gm, 0.1f);
        showReverseImage(1);
        // Letting go early does not shorten the half second: Release returns at once until pickup
        // has cleared waitForbreak.
        runtime().scheduler().invoke(this, "pickup", 0.5f, [this] { pickup(); });
    }
    spdlog::debug("train direction : {}", LevelEnabler::TrainDirection);
}

// Ends the wait before looking for the controller, so Release works again even when there is none.
void TrainBreakScript::pickup() {
    waitForbreak = false;
    auto* gm = GamePlayManager::Instance;
    if (!gm) return;
    gm->mb_IsBreak = false;
    setAccel(*gm, 3.0f);
}

// Unlike Press, this does not check the game state, so a brake held when play stops can still be
// let go.
void TrainBreakScript::Release() {
    if (waitForbreak) return;
    if (auto* gm = GamePlayManager::Instance) gm->mb_IsBreak = false;
    if (SoundController::Instance) SoundController::Instance->StopBreakSound();
}
