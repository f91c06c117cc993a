#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The tutorial's layer over the driving interface, "TutorialCanvas": the instruction
// panel ("InsBG" with "InstructionText"), its "InsOkButton", the screen-wide "Halt"
// overlay that resumes a game stopped behind an instruction, and the pointing hand
// that carries the InstructionHandler, with the hand's place for every step.
class TutorialInterface {
public:
    static engine::GameObject& build(engine::Scene& scene);
};
