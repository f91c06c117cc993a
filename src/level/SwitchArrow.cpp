/*
 * Works out one swipe direction afresh on each update and shows the object for it, hiding the
 * other one, or both when there is none.
 */
#include "level/SwitchArrow.h"

#include "engine/core/GameObject.h"
#include "level/GamePlayManager.h"
#include "state/GlobalVariables.h"

eDIRECTION_TO_CHANGE SwitchArrow::Showing() {
    using D = eDIRECTION_TO_CHANGE;
    using I = e_INSTRUCTION_STATE;
    const GamePlayManager* level = GamePlayManager::Instance;
    if (!level) return D::None;
    // An armed window wins over the tutorial, whose state is consulted only while the controller
    // has no direction set.
    if (level->mDirectionToChange != D::None) return level->mDirectionToChange;
    if (GlobalVariables::mInsState == I::ChangeDirection) {
        if (GlobalVariables::mInsSubState == I::ChangeDirection_Left) return D::Left;
        if (GlobalVariables::mInsSubState == I::ChangeDirection_Right) return D::Right;
    }
    return D::None;
}

void SwitchArrow::update() {
    const eDIRECTION_TO_CHANGE d = Showing();
    // setActive is called only when the object's state differs from the wanted one.
    if (_left && _left->activeSelf() != (d == eDIRECTION_TO_CHANGE::Left)) _left->setActive(d == eDIRECTION_TO_CHANGE::Left);
    if (_right && _right->activeSelf() != (d == eDIRECTION_TO_CHANGE::Right))
        _right->setActive(d == eDIRECTION_TO_CHANGE::Right);
}
