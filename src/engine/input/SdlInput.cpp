/*
 * Translates SDL events into calls on an `Input`, converting positions to drawable pixels counted
 * from the bottom-left. The overload that takes a window only measures it and passes the sizes on,
 * so the translation itself works without a window. The left mouse button is fed twice, as a
 * button and as a touch, which lets code that reads only touches work with a mouse. The result
 * tells whether the event's type is one handled here, even if that event changed nothing.
 */
#include "engine/input/SdlInput.h"

#include <cmath>

namespace engine {

namespace {

// Factors from window units to drawable pixels, and the drawable size that vertical flipping
// needs. A scale stays 1 when the window size gives nothing to divide by.
struct Mapping {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int drawableWidth = 0;
    int drawableHeight = 0;
};

// A window of 800 by 600 with a drawable of 1600 by 1200 gives a scale of 2 on both axes.
Mapping mappingOf(const SdlViewport& v) {
    Mapping m;
    const int w = v.windowSize.x, h = v.windowSize.y;
    m.drawableWidth = v.drawableSize.x;
    m.drawableHeight = v.drawableSize.y;
    // Without a usable drawable size the window size stands in for both, and the scales come out
    // as 1.
    if (m.drawableWidth <= 0 || m.drawableHeight <= 0) {
        m.drawableWidth = w;
        m.drawableHeight = h;
    }
    // High-density displays have more drawable pixels than window units.
    if (w > 0) m.scaleX = static_cast<float>(m.drawableWidth) / static_cast<float>(w);
    if (h > 0) m.scaleY = static_cast<float>(m.drawableHeight) / static_cast<float>(h);
    return m;
}

// The pixel under the pointer, counted from the bottom-left pixel (0, 0).
glm::vec2 fromWindow(const Mapping& m, int x, int y) {
    const float px = std::floor(static_cast<float>(x) * m.scaleX);
    const float py = std::floor(static_cast<float>(y) * m.scaleY);
    // The 1 is taken off because rows count from 0. With a height of 1200 and a scale of 2, window
    // y 0 becomes 1199 and y 599 becomes 1199 - 1198 = 1.
    return {px, static_cast<float>(m.drawableHeight - 1) - py};
}

// Down, motion and up of one finger have to give the same value, as `Input` finds the touch by it.
std::int64_t fingerSource(const SDL_TouchFingerEvent& e) {
    // Unique per device and finger; never equal to the mouse's source.
    return (static_cast<std::int64_t>(e.touchId) << 20) ^ static_cast<std::int64_t>(e.fingerId);
}

// Numbers the buttons as `Input` does. Others give -1, which its button calls ignore.
int mouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Works on scancodes, which name a key's place on the keyboard and not the character it types;
// characters arrive as text events. The three ranges rely on both SDL and `Key` numbering those
// keys consecutively. SDL puts 0 after 9, so 0 has a case of its own.
std::optional<Key> keyFromSdl(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return std::nullopt;
    }
}

bool feedSdlEvent(Input& input, const SDL_Event& event, SDL_Window* window) {
    SdlViewport viewport;
    // With a null window the viewport keeps its default sizes. That matters only for pointer
    // events, as keys and text do not use it.
    if (window) {
        SDL_GetWindowSize(window, &viewport.windowSize.x, &viewport.windowSize.y);
        SDL_GL_GetDrawableSize(window, &viewport.drawableSize.x, &viewport.drawableSize.y);
    }
    return feedSdlEvent(input, event, viewport);
}

bool feedSdlEvent(Input& input, const SDL_Event& event, const SdlViewport& window) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats are reported as handled but not passed on, since the key is already held.
            if (event.key.repeat) return true;
            const bool down = event.type == SDL_KEYDOWN;
            const auto key = keyFromSdl(event.key.keysym.scancode);
            if (!key) return true;
            // On a phone the back key is the one way back; here Escape plays that part.
            const bool alsoBack = *key == Key::Escape;
            if (down) {
                input.pressKey(*key);
                if (alsoBack) input.pressKey(Key::Back);
            } else {
                // Escape must let go of both keys it pressed, or Back would stay held.
                input.releaseKey(*key);
                if (alsoBack) input.releaseKey(Key::Back);
            }
            return true;
        }
        case SDL_TEXTINPUT:
            input.typeText(event.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // already seen as a finger
            const Mapping m = mappingOf(window);
            const glm::vec2 p = fromWindow(m, event.button.x, event.button.y);
            // Set on clicks as well as on motion, so the position is right even if no motion event
            // came before the click.
            input.setMousePosition(p);
            const int button = mouseButtonIndex(event.button.button);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down)
                input.pressMouseButton(button);
            else
                input.releaseMouseButton(button);
            // Only the left button acts as a finger; right and middle show up as buttons alone.
            if (button == 0) {
                if (down)
                    input.pointerDown(Input::kMouseSource, p);
                else
                    input.pointerUp(Input::kMouseSource, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            // SDL also makes up mouse events from touches. Passing them on would count one finger
            // twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            const glm::vec2 p = fromWindow(mappingOf(window), event.motion.x, event.motion.y);
            input.setMousePosition(p);
            // Has an effect only while the left button is down, because otherwise the mouse has no
            // live touch to move.
            input.pointerMove(Input::kMouseSource, p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Mapping m = mappingOf(window);
            // SDL gives finger positions as fractions of the window with y down. On a drawable of
            // 1600 by 1200, (0.25, 0.25) becomes (400, 900). Unlike mouse positions these are not
            // rounded to whole pixels.
            const glm::vec2 p{event.tfinger.x * static_cast<float>(m.drawableWidth),
                              (1.0f - event.tfinger.y) * static_cast<float>(m.drawableHeight)};
            const auto source = fingerSource(event.tfinger);
            if (event.type == SDL_FINGERDOWN)
                input.pointerDown(source, p);
            else if (event.type == SDL_FINGERMOTION)
                input.pointerMove(source, p);
            else
                input.pointerUp(source, p);
            return true;
        }
        // Other event types are left to the caller, and `input` is not touched.
        default:
            return false;
    }
}

}  // namespace engine
