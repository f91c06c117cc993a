/*
 * Gives each tutorial instruction a reading pause and then makes one gesture for it. The drive
 * method follows the global instruction state and restarts the pause whenever the step, the
 * sub-step or the stopped state changes; act then chooses the gesture from the remembered step. If
 * the instruction is still up afterwards, the cycle repeats.
 */
#include "autoplay/TutorialDriver.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "level/GamePlayManager.h"
#include "state/GlobalVariables.h"

namespace {

void tap(engine::UiSystem& ui, const char* name) {
    const auto result = ui.clickObject(name);
    if (!result.ok) spdlog::debug("autopilot: cannot tap {} for the tutorial: {}", name, result.message);
}

}  // namespace

bool TutorialDriver::drive(engine::Runtime& runtime, GamePlayManager& level) {
    const bool stopped = GlobalVariables::mGameState == eGAME_STATE::Instruction;
    const bool shown =
        stopped || (GlobalVariables::mGameState == eGAME_STATE::GamePlay && level.IsInstructionAvlaiable);
    if (!shown) {
        // Forgets the step as well as the time, so the next instruction gets its full pause even
        // if it is the same one.
        reset();
        return false;
    }
    if (GlobalVariables::mInsState != step_ || GlobalVariables::mInsSubState != subStep_ || stopped != stopped_) {
        step_ = GlobalVariables::mInsState;
        subStep_ = GlobalVariables::mInsSubState;
        stopped_ = stopped;
        reading_ = 0.0f;
    }
    reading_ += runtime.clock().unscaledDeltaTime();
    // True already during the pause, so the caller holds its own driving from the first frame of
    // an instruction.
    if (reading_ < kReadTime) return true;
    // Whatever happens, read again before the next try: a tap that missed is tried
    // again, a step that needs no tap is not hurried.
    reading_ = 0.0f;
    act(runtime, level, stopped);
    return true;
}

void TutorialDriver::act(engine::Runtime& runtime, GamePlayManager& level, bool stopped) const {
    auto* ui = engine::UiSystem::find(runtime);
    if (!ui) return;
    const engine::GameObject* ok = runtime.find("InsOkButton");
    const bool okShown = ok && ok->activeInHierarchy();
    // Comes before the step is looked at: while the game is stopped, only OK or, without it, the
    // halt screen is tapped, even on a camera or brake step.
    if (stopped) {
        tap(*ui, okShown ? "InsOkButton" : "Halt");
        return;
    }
    using I = e_INSTRUCTION_STATE;
    switch (step_) {
        case I::CameraButton:
            tap(*ui, "CameraButton");
            break;
        case I::Accelration:
            // Up the slider, past half power, as the hand shows.
            if (level._gAccelSlider) level._gAccelSlider->setValue(level._gAccelSlider->maxValue());
            break;
        case I::Break:
            tap(*ui, "BreakButton");
            break;
        default:
            // Any other step without a visible OK button is left to pass by itself.
            if (okShown) tap(*ui, "InsOkButton");
            break;
    }
}
