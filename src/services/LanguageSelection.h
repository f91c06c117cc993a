#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The service layer's language board: one button per language of the service table
// below `Board`, in table order; the current one shows `hilighttx`, the others
// `normaltx`. A choice takes effect at once and the board stays up; the close
// button, Enter or the back key (through the page stack) put it away. The arrow keys
// move the choice along the board, `columns` buttons to a row.
class LanguageSelection : public engine::Component {
public:
    engine::GameObject* Board = nullptr;
    std::string hilighttx;
    std::string normaltx;
    int columns = 4;

    void onEnable() override;
    void update() override;
    void onDestroy() override;

    void OnLanguageSelect(int indx);
    void HighLightButton();
    void OnCloseClick();
};
