#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The language list page of the game table: one entry per language, in table order,
// each with its caption (the language's own name) and, as its third child, a tick.
// Opened from the settings page; choosing an entry selects and stores its language.
class languagePanel : public engine::Component {
public:
    engine::GameObject* mainLanguage = nullptr;  // its child text shows the selected caption
    engine::GameObject* languageObj = nullptr;   // the list page
    std::vector<engine::GameObject*> languageList;
    std::vector<engine::GameObject*> enablepages;  // hidden while the list is open
    float diffY = 70.0f;
    float startPosY = 0.0f;
    engine::GameObject* langParentObj = nullptr;
    static inline bool langListOpen = false;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void langSelectionScreen();
    void Closepage();
    // Selects the entry whose caption is the caption of `langObj` (any case).
    void selectLang(engine::GameObject& langObj);

    // The caption text of an entry (its first text below it); empty when it has none.
    static std::string caption(engine::GameObject& entry);
    static engine::GameObject* tick(engine::GameObject& entry);
};
