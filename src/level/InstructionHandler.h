#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// Draws the tutorial step that GlobalVariables::mInsState holds: the instruction text
// on its backing panel, the OK button where the step is confirmed by OK, and the hand
// that points at the control concerned and shows what to do with it. Sits on the
// hand image; the level controller calls ChangeInstructionState on every step change.
class InstructionHandler : public engine::Component {
public:
    using Texts = std::array<std::string, 12>;  // one per language, by language index

    static inline InstructionHandler* Instance = nullptr;

    // Where the hand points for each step, in the hand's anchored canvas position.
    glm::vec3 AcclerationPos{0.0f}, BreakPos{0.0f}, CameraPos{0.0f}, HornPos{0.0f}, NoInstructionPos{0.0f},
        SpeedIndicatorPos{0.0f}, XPPointsPos{0.0f}, TimePos{0.0f}, SpeedLimitPos{0.0f}, ChangeDirectionPos{0.0f},
        ReversePos{0.0f};
    // Added to the height recorded in movePos for the speed and XP steps.
    float fDiffInMovementYDirection = 100.0f;

    // Found by name when the handler is created, unless set.
    engine::Text* _insText = nullptr;          // "InstructionText"
    engine::Image* _insTexture = nullptr;      // "InsBG"
    engine::Image* _insOkButton = nullptr;     // "InsOkButton"
    engine::Image* _insHandTexture = nullptr;  // the handler's own image
    engine::Image* _transpTexture = nullptr;   // "Halt": the overlay that resumes a stopped game
    engine::RectTransform* _rectTransform = nullptr;
    // Hand pictures: 0 pointing, 1 pressing or swiping.
    std::array<std::string, 2> _handTexture{"TutorialHandPoint", "TutorialHandPress"};
    glm::vec3 movePos{0.0f};

    static const Texts Help1, Help2, Help3, Help4, Help5, Help6, Help7, Help8, Help9, Help10, Help11, Help12, Help13,
        Help14;
    // English copies; only the empty NoIns is ever shown.
    std::string AccelrationText = Help7[0], BreakText = Help8[0], CameraText_freeHandView = Help1[0],
                CameraText_DriverView = Help2[0], HornText = Help9[0], NoIns, SpeedLimiterText = Help4[0],
                SpeedLimiterTriggerText = Help11[0], SpeedText = Help5[0], XPText = Help6[0], ReverseText = Help10[0],
                TimerText = Help3[0], DirectionLeftText = Help13[0], DirectionRightText = Help12[0],
                SignalBreakText = Help14[0];

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Draws the step in GlobalVariables::mInsState.
    void ChangeInstructionState();

private:
    void showPanel(bool on);
    void place(const glm::vec3& position);
    void setText(const Texts& texts);
    void pulse();
    void bob(float factor, float period, bool addOffset);
    void swipe(bool left);
};
