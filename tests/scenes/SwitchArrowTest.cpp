#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/UiSystem.h"
#include "level/GamePlayManager.h"
#include "scenes/DrivingInterface.h"
#include "scenes/TutorialInterface.h"
#include "state/GlobalVariables.h"

namespace {

using D = eDIRECTION_TO_CHANGE;
using I = e_INSTRUCTION_STATE;

// The driving interface and the tutorial layer as the level scene builds them: the
// arrow over the switch slider shows the swipe the armed window takes, the one the
// tutorial teaches, and nothing otherwise.
TEST(SwitchArrow, ShowsTheSwipeTheArmedWindowTakes) {
    GlobalVariables::ResetToInitialValues();
    engine::Runtime runtime{1};
    engine::MemoryPreferences prefs;
    runtime.setPreferences(&prefs);
    engine::UiSystem ui{runtime};
    auto& scene = runtime.scene();
    auto& manager = scene.createObject("GameManager").addComponent<GamePlayManager>();
    DrivingInterface::build(scene);
    TutorialInterface::build(scene);
    runtime.tick(1.0f / 60.0f);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;

    auto shown = [&](const char* name) { return runtime.find(name, true)->activeInHierarchy(); };
    struct Case {
        const char* what;
        D armed;
        I step, subStep;
        bool left, right;
    };
    const Case cases[] = {
        {"no window", D::None, I::NoInstruction, I::NoInstruction, false, false},
        // A window whose lights show the right-hand branch but that takes a left swipe
        // arms with the left: the arrow says left.
        {"a window taking a left swipe", D::Left, I::NoInstruction, I::NoInstruction, true, false},
        {"a window taking a right swipe", D::Right, I::NoInstruction, I::NoInstruction, false, true},
        {"the tutorial teaching a right swipe", D::None, I::ChangeDirection, I::ChangeDirection_Right, false, true},
        {"the tutorial teaching a left swipe, its window armed", D::Left, I::ChangeDirection,
         I::ChangeDirection_Left, true, false},
        {"another tutorial step", D::None, I::Horn, I::ChangeDirection_Left, false, false},
    };
    for (const Case& c : cases) {
        manager.ResetDirectionChangeValue(c.armed);
        GlobalVariables::mInsState = c.step;
        GlobalVariables::mInsSubState = c.subStep;
        runtime.tick(1.0f / 60.0f);
        EXPECT_EQ(shown("SwitchArrowLeft"), c.left) << c.what;
        EXPECT_EQ(shown("SwitchArrowRight"), c.right) << c.what;
    }
}

}  // namespace
