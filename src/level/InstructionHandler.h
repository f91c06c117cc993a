#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "localisation/TextKeys.h"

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

    // The instruction texts: their keys in the game table, shown in the player's language.
    static constexpr const char *Help1 = gametext::help_1, *Help2 = gametext::help_2, *Help3 = gametext::help_3,
                                *Help4 = gametext::help_4, *Help5 = gametext::help_5, *Help6 = gametext::help_6,
                                *Help7 = gametext::help_7, *Help8 = gametext::help_8, *Help9 = gametext::help_9,
                                *Help10 = gametext::help_10, *Help11 = gametext::help_11, *Help12 = gametext::help_12,
                                *Help13 = gametext::help_13, *Help14 = gametext::help_14;
    std::string NoIns;  // what the empty step shows

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Draws the step in GlobalVariables::mInsState.
    void ChangeInstructionState();

private:
    void showPanel(bool on);
    void place(const glm::vec3& position);
    void setText(const char* key);
    void pulse();
    void bob(float factor, float period, bool addOffset);
    void swipe(bool left);
};
