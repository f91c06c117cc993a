/*
 * Both ways of crediting end in AddCoinsTo, which updates the stored balance, may show a toast and
 * raises CoinsAddedEvent with the new total. Credit goes through the live instance only when that
 * one uses the same store.
 */
#include "level/BridgeManager_Korvane.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "level/LevelServices.h"
#include "localisation/LanguageHandler.h"
#include "localisation/TextKeys.h"
#include "state/GlobalVariables.h"
#include "state/Saturating.h"

void BridgeManager_Korvane::awake() { Instance = this; }

void BridgeManager_Korvane::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BridgeManager_Korvane::AddCoins(int addCoins, bool showToast) {
    if (!runtime().hasPreferences()) return;
    AddCoinsTo(runtime().preferences(), addCoins, showToast);
}

void BridgeManager_Korvane::AddCoinsTo(engine::Preferences& prefs, int addCoins, bool showToast) {
    const int total = saturatingAdd(prefs.getInt(GlobalVariables::sTotalCoinsAvaliable), addCoins);
    // The store is written before the event goes out, so listeners run after the balance has
    // changed.
    prefs.setInt(GlobalVariables::sTotalCoinsAvaliable, total);
    // A zero or negative amount shows no toast but still raises the event.
    if (showToast && addCoins > 0)
        LevelServices::Get().ShowToast(std::to_string(addCoins) + " " + LanguageHandler::Text(servicetext::coins_added));
    CoinsAddedEvent.invoke(total);
}

void BridgeManager_Korvane::Credit(engine::Preferences& prefs, int addCoins, bool showToast) {
    // Comparing addresses keeps a credit meant for another store out of the instance's own.
    if (Instance && Instance->runtime().hasPreferences() && &Instance->runtime().preferences() == &prefs)
        Instance->AddCoins(addCoins, showToast);
    else
        AddCoinsTo(prefs, addCoins, showToast);
}
