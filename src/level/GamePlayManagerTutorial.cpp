// The level's side of the tutorial: which instruction is up, and freezing the game
// behind an instruction that a trackside volume asked for.
#include "engine/core/Runtime.h"
#include "level/GamePlayManager.h"
#include "level/GameTimerHandler.h"
#include "level/InstructionHandler.h"
#include "state/GlobalVariables.h"

namespace {
// Long enough for the instruction to appear before the game stops behind it.
constexpr float kFreezeDelay = 0.2f;
}  // namespace

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE state) {
    GlobalVariables::mInsState = state;
    if (InstructionHandler::Instance) InstructionHandler::Instance->ChangeInstructionState();
    IsInstructionAvlaiable = state != e_INSTRUCTION_STATE::NoInstruction;
    // However the chain ends (its last OK, or a lesson from the line taking its place
    // and being dismissed), the clock it held back runs from then on.
    if (!IsInstructionAvlaiable && chainHoldsClock_) {
        chainHoldsClock_ = false;
        if (GameTimerHandler::Instance) GameTimerHandler::Instance->isStartUpdate = true;
    }
}

void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE _insState) {
    using I = e_INSTRUCTION_STATE;
    if (_insState == I::ChangeDirection_Left || _insState == I::ChangeDirection_Right) {
        GlobalVariables::mInsSubState = _insState;
        _insState = I::ChangeDirection;
    }
    _ExitState = eGAME_STATE::Instruction;
    ChangeInstructionState(_insState);
    freezeBehindInstruction();
}

void GamePlayManager::freezeBehindInstruction() {
    runtime().scheduler().invoke(this, "SetDelayOnPause", kFreezeDelay, [this] {
        if (SetDelayOnPause(eGAME_STATE::GamePlay, eGAME_STATE::Instruction)) return;
        // A pause (or a station stop) is under way: the instruction waits for play to go on.
        const auto state = GlobalVariables::mGameState;
        if (state == eGAME_STATE::Station || state == eGAME_STATE::Pause) {
            freezeBehindInstruction();
            return;
        }
        ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);  // the level is over
    });
}

void GamePlayManager::OnInstructionOkButtonClick(e_INSTRUCTION_STATE mNextState) {
    if (mNextState == e_INSTRUCTION_STATE::NoInstruction) runtime().clock().setTimeScale(1.0f);
    ChangeInstructionState(mNextState);
}

void GamePlayManager::StartControlTutorial() {
    GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
    ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
    // The clock starts when the driver has seen every control (OK on the last step).
    if (GameTimerHandler::Instance) GameTimerHandler::Instance->isStartUpdate = false;
    chainHoldsClock_ = true;
}
