#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The in-game toast, on its own canvas: a panel that waits below the bottom edge of
// the screen, rises into view half a second after a message arrives and drops away
// again two seconds after it. One for the whole run: it survives scene changes, and a
// second one removes itself.
class ToastPopupScript : public engine::Component {
public:
    static constexpr float kShown = 85.0f;    // anchored height while the message shows
    static constexpr float kHidden = -64.0f;  // below the edge

    static inline ToastPopupScript* Instance = nullptr;
    engine::GameObject* _panel = nullptr;
    engine::Text* ToastContent = nullptr;

    void awake() override;
    void onDestroy() override;

    void Show(const std::string& msg);
};
