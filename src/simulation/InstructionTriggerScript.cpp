/*
 * Turns the engine's entry into a trackside volume into an instruction request to the level.
 * OnEngineEnter() looks up the instruction for the volume's kind, spends the volume and passes the
 * instruction on through LevelHooks.
 */
#include "simulation/InstructionTriggerScript.h"

#include "engine/physics/Collider.h"
#include "simulation/LevelHooks.h"
#include "state/GlobalVariables.h"

std::optional<e_INSTRUCTION_STATE> InstructionTriggerScript::InstructionFor(e_INSTRUCTION_TRIGGER kind) {
    using T = e_INSTRUCTION_TRIGGER;
    using I = e_INSTRUCTION_STATE;
    switch (kind) {
        case T::SpeedTrigger:
            return I::SpeedLimit;
        case T::ChangeDirectionLeft_Trigger:
            return I::ChangeDirection_Left;
        case T::ChangeDirectionRight_Trigger:
            return I::ChangeDirection_Right;
        case T::HornTrigger:
            return I::Horn;
        case T::StationStopTrigger:
            return I::Break;
        case T::AITrainSignalTrigger:
            return I::Signals;
        // Having no value here is what makes OnEngineEnter() return before it touches the volume.
        default:
            return std::nullopt;
    }
}

void InstructionTriggerScript::OnEngineEnter(engine::Collider& volume) const {
    const auto instruction = InstructionFor(mTriggerState);
    if (!instruction) return;
    // The speed text differs when a sign taught it rather than the opening chain.
    if (mTriggerState == e_INSTRUCTION_TRIGGER::SpeedTrigger) GlobalVariables::mInsTrigger = mTriggerState;
    // Happens before the level is asked and whether or not one is registered, so the volume is
    // spent in both cases.
    volume.setEnabled(false);
    if (LevelHooks::Instance) LevelHooks::Instance->SetInstructionVisibleOnTrigger(*instruction);
}
