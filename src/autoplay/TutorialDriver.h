#pragma once

#include "state/GameEnums.h"

namespace engine {
class Runtime;
}
class GamePlayManager;

// How the autopilot goes through the tutorial: like a new driver, it reads each
// instruction for a moment and then does what it asks through the interface: taps
// the camera button, drags the power slider up, presses the brake, taps OK, or taps
// the screen to carry on after the game stopped behind an instruction.
class TutorialDriver {
public:
    // Seconds an instruction is read before acting on it (real time: the game may be
    // stopped behind it).
    static constexpr float kReadTime = 0.6f;

    // Plays this frame's part of the tutorial; true while an instruction is up, and
    // the autopilot's own driving waits.
    bool drive(engine::Runtime& runtime, GamePlayManager& level);
    void reset() { *this = {}; }

private:
    void act(engine::Runtime& runtime, GamePlayManager& level, bool stopped) const;

    e_INSTRUCTION_STATE step_ = e_INSTRUCTION_STATE::NoInstruction;
    e_INSTRUCTION_STATE subStep_ = e_INSTRUCTION_STATE::NoInstruction;
    bool stopped_ = false;
    float reading_ = 0.0f;
};
