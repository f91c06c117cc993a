#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class MoveUIBase;

// The animator of one page: plays the in-animation (CallAllAnims) or the
// out-animation (ReverseAll) of every animated element below it, switching an
// optional full-screen backdrop with the page.
class ButtonAnims : public engine::Component {
public:
    // The element animations of its children, collected when it starts.
    std::vector<MoveUIBase*> _buttons;
    bool mb_IsOnStart = false;  // play the in-animation when it starts
    bool blackScreen = false;
    engine::Image* _blackTexture = nullptr;
    bool firstTime = false;

    void start() override;
    void CallAllAnims();
    void ReverseAll();

private:
    std::vector<MoveUIBase*> liveButtons() const;
};
