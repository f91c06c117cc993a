#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The "Like", "Subscribe" and "Follow" buttons: each opens the studio's page, is
// marked used under its status key ("True") and hidden, and pays its bonus with a
// toast two seconds later (at once if the menu goes first). The stored marks are
// applied whenever the buttons are shown, so a used button never comes back.
class SocialButtonEvents : public engine::Component {
public:
    static inline SocialButtonEvents* Instance = nullptr;
    static constexpr std::array<const char*, 3> socialButtonStatus{"liked", "subscribed", "followed"};
    static constexpr std::array<int, 3> socialBonus{1000, 1000, 1000};
    static constexpr std::array<const char*, 3> kButtons{"Like", "Subscribe", "Follow"};
    static constexpr float kPayDelay = 2.0f;

    // The buttons, in the order Like, Subscribe, Follow, and their labels.
    std::array<engine::GameObject*, 3> socialButtons{};
    std::array<engine::Text*, 3> labels{};

    void awake() override;
    void start() override;
    void onDestroy() override;

    void LikeGame() { press(0); }
    void Subscribe() { press(1); }
    void Follow() { press(2); }
    void RefreshButtons();
    // Presses by button name; other names are ignored.
    void OnButtonClick(const std::string& name);

    bool used(int button) const;

private:
    void press(int button);

    int pendingCoins_ = 0;
    int languageListener_ = 0;
};
