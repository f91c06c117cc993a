#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "state/GameEnums.h"

namespace engine {
class Collider;
}

// Marks a tutorial volume beside the track: the engine running into it puts the
// matching instruction on screen and stops the game until the player confirms.
class InstructionTriggerScript : public engine::Component {
public:
    e_INSTRUCTION_TRIGGER mTriggerState = e_INSTRUCTION_TRIGGER::NoTrigger;

    // The instruction a kind of volume shows; none for NoTrigger (and anything unknown).
    static std::optional<e_INSTRUCTION_STATE> InstructionFor(e_INSTRUCTION_TRIGGER kind);

    // The engine entered `volume` (this script's collider): shows the instruction and
    // switches the volume off so it teaches once. A kind without an instruction leaves
    // the volume armed.
    void OnEngineEnter(engine::Collider& volume) const;
};
