/*
 * Plays the in- or out-animation of all the elements found below a page. The elements are
 * collected once in start, so later additions are not animated, and both directions go through
 * liveButtons.
 */
#include "frontend/ButtonAnims.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "frontend/MoveUIBase.h"

void ButtonAnims::start() {
    _buttons = gameObject().getComponentsInChildren<MoveUIBase>();
    if (mb_IsOnStart) CallAllAnims();
}

std::vector<MoveUIBase*> ButtonAnims::liveButtons() const {
    // Elements destroyed since the page started are left out.
    const auto present = gameObject().getComponentsInChildren<MoveUIBase>(true);
    std::vector<MoveUIBase*> out;
    // Stored pointers are only compared by address here, so one whose element is gone is never
    // dereferenced.
    for (MoveUIBase* b : _buttons)
        if (std::find(present.begin(), present.end(), b) != present.end()) out.push_back(b);
    return out;
}

void ButtonAnims::CallAllAnims() {
    if (blackScreen && _blackTexture) _blackTexture->setEnabled(true);
    for (MoveUIBase* b : liveButtons()) b->CallAnim();
}

void ButtonAnims::ReverseAll() {
    if (blackScreen && _blackTexture) _blackTexture->setEnabled(false);
    for (MoveUIBase* b : liveButtons()) b->ReverseAnim();
}
