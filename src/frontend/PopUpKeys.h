#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class MenuPopUp;

// The keyboard on a pop-up over the menu: the arrow keys move a highlight over its
// buttons that can be pressed now (shown and not dimmed), Enter presses the
// highlighted one as a touch would. The back key closes the pop-up through the menu.
class PopUpKeys : public engine::Component {
public:
    MenuPopUp* page = nullptr;
    std::vector<std::string> buttons;  // in the order the arrows walk them

    void update() override;
    // The highlighted button's name, "" for none.
    std::string focused() const;

private:
    engine::GameObject* pressable(const std::string& name) const;
    void highlight(engine::GameObject* button, bool on);

    int focus_ = -1;
    engine::GameObject* lit_ = nullptr;
};
