#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Preferences;
}

// The coin credit every reward goes through. It lives on the service hub's object;
// level play also runs without one, and then credits straight into the store through
// the same rule (AddCoinsTo), so no reward is ever lost.
class BridgeManager_Korvane : public engine::Component {
public:
    static inline BridgeManager_Korvane* Instance = nullptr;
    // Raised with the new coin balance after every credit.
    static inline engine::UiEvent<int> CoinsAddedEvent;

    void awake() override;
    void onDestroy() override;

    void AddCoins(int addCoins, bool showToast);

    // Adds to the coins key; a toast of the amount when asked for and positive.
    static void AddCoinsTo(engine::Preferences& prefs, int addCoins, bool showToast);
    // Through the live bridge when there is one, else straight into `prefs`.
    static void Credit(engine::Preferences& prefs, int addCoins, bool showToast);
};
