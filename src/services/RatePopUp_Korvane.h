#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The star-rating popup after chosen levels (RatePopHandler opens it). Five stars,
// objects "0" to "4", each with its filled image as first child: a tap on star n
// fills the first n + 1; fewer than four stars offer the thank-you button (feedback
// kept in the game), four or five the rate button (the store page). Both mark the
// game rated (`isRated` of the game data), so neither this popup nor the native rate
// dialog comes again; "later" (shown when the configuration says so) and the close
// button leave it unrated. Keys: 1 to 5 tap a star, Enter presses the button shown,
// Escape closes.
class RatePopUp_Korvane : public engine::Component {
public:
    static inline RatePopUp_Korvane* Instance = nullptr;

    int selectedStars = 0;
    std::array<engine::GameObject*, 5> Stars{};
    engine::GameObject* RateButton = nullptr;
    engine::GameObject* ThankYouButton = nullptr;
    engine::GameObject* LaterButton = nullptr;
    // Told true while the popup is up, so the page under it holds still.
    std::function<void(bool)> holdPageBelow;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    // A star's object was tapped (OnClickRate).
    void StarClicked(const engine::GameObject& star);
    void EnableThankYou();
    void EnableRate();
    void RateButtonClicked(engine::GameObject& obj);
    void ThankYouButtonClicked(engine::GameObject& obj);
    void LaterButtonClicked(engine::GameObject& obj);
    void CloseButton(engine::GameObject& obj);

private:
    void markRated();
};

// On each star: passes its taps on to the popup.
class OnClickRate : public engine::Component {
public:
    void awake() override;
};
