#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The service layer's language board: one button per language of the service table
// below `Board`, in table order; the current one shows `hilighttx`, the others
// `normaltx`.
class LanguageSelection : public engine::Component {
public:
    engine::GameObject* Board = nullptr;
    std::string hilighttx;
    std::string normaltx;
    // Told after a choice, so the sign-in texts follow (the service hub sets it).
    std::function<void()> onLanguageChosen;
    // Told when the board closes (the cross-promotion bar slides out).
    std::function<void()> onClosed;

    void onEnable() override;

    void OnLanguageSelect(int indx);
    void HighLightButton();
    void OnCloseClick();
};
