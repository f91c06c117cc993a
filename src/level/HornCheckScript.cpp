/*
 * Turns press and release of the horn button into the horn sound, and while it is held claims the
 * bonus from GamePlayManager each frame, which decides whether it is due.
 */
#include "level/HornCheckScript.h"

#include "audio/SoundController.h"
#include "level/GamePlayManager.h"

void HornCheckScript::onPointerDown(engine::PointerEvent&) { Press(); }
void HornCheckScript::onPointerUp(engine::PointerEvent&) { Release(); }

void HornCheckScript::Press() {
    isHornClick = true;
    if (SoundController::Instance) SoundController::Instance->StartHorn();
}

void HornCheckScript::Release() {
    isHornClick = false;
    if (SoundController::Instance) SoundController::Instance->StopHorn();
}

void HornCheckScript::update() {
    if (isHornClick && GamePlayManager::Instance) GamePlayManager::Instance->OnHornClick();
}
