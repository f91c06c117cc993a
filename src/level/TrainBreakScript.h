#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

// The brake button, and with `isReverse` the reverse button: while pressed during
// play it brakes; the reverse press brakes for half a second and then drives off.
class TrainBreakScript : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    // True while a reverse press holds the brake for its half second.
    static inline bool waitForbreak = false;

    bool isReverse = false;
    // Sprites of the reverse button's image: index 0 and index 1.
    std::array<std::string, 2> ReverseButtons{"reverse_on", "reverse_off"};
    engine::GameObject* reverseIndication = nullptr;

    void start() override;
    void onDestroy() override;
    void onPointerDown(engine::PointerEvent& event) override;
    void onPointerUp(engine::PointerEvent& event) override;

    void Press();
    void Release();
    void pickup();

private:
    void showReverseImage(int index);
};
