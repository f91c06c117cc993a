#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keys a game can ask about. `Back` is the device's back key: on a desktop it comes
// from Escape and from the browser-back key (SDL_SCANCODE_AC_BACK) as well.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Back,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Stable names ("W", "Space", "Enter", "Back", "F11", "Digit3") for scripts and logs.
std::string_view keyName(Key key);
// Case-insensitive reverse of keyName; also takes single digits ("3").
std::optional<Key> keyFromName(std::string_view name);

}  // namespace engine
