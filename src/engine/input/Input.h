#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, which counts as one finger while its left button is down).
// Positions are in drawable pixels with the origin at the BOTTOM-LEFT corner of the
// window, x to the right and y up, the convention the game's interface logic uses.
struct Touch {
    int fingerId = 0;  // small number, stable while the finger is down
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
};

// What the player did, seen one frame at a time. The platform side feeds events in
// between two newFrame() calls; components read the result during the frame.
//
// No press is lost to frame timing: a finger that goes down and up within one frame
// reports Began in that frame and Ended in the next, and a key tapped within one frame
// is down (and pressed) in that frame and released in the next.
class Input {
public:
    // The mouse's source id in pointerDown/Move/Up; fingers use any other id.
    static constexpr std::int64_t kMouseSource = INT64_MIN;

    // The input of the runtime that an InputSystem serves, or null (no input system).
    static Input* of(const Runtime& runtime);

    // Frame boundary: drops ended touches, turns the rest stationary and applies
    // releases that were held back from the previous frame.
    void newFrame();

    // Feeding. Positions as in Touch.
    void pointerDown(std::int64_t source, glm::vec2 position);
    void pointerMove(std::int64_t source, glm::vec2 position);
    void pointerUp(std::int64_t source, glm::vec2 position);
    void pointerCancel(std::int64_t source);
    void pressKey(Key key);
    void releaseKey(Key key);
    // A withheld key never goes down, whoever feeds it (for keys that only some runs
    // may use).
    void withholdKey(Key key, bool withheld = true);
    // Text the keyboard (and its input method) produced, UTF-8: dead keys, compose
    // sequences and other scripts arrive here already put together.
    void typeText(std::string_view utf8) { typed_.append(utf8); }
    void pressMouseButton(int button);  // 0 left, 1 right, 2 middle
    void releaseMouseButton(int button);
    void setMousePosition(glm::vec2 position) { mousePosition_ = position; }
    // Focus lost: every finger is cancelled and every key and button let go, so
    // nothing stays stuck down while the window cannot see the release.
    void releaseAll();
    void setScreenSize(int width, int height);

    // Queries.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)).touch; }
    std::vector<Touch> touches() const;
    bool getKey(Key key) const { return keys_[index(key)].held; }
    bool getKeyDown(Key key) const { return keys_[index(key)].pressed; }
    bool getKeyUp(Key key) const { return keys_[index(key)].released; }
    bool backKeyDown() const { return getKeyDown(Key::Back); }
    bool anyKeyDown() const;
    // What was typed this frame, UTF-8 as the platform gave it.
    const std::string& typedText() const { return typed_; }
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    glm::vec2 mousePosition() const { return mousePosition_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    struct ButtonState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool releasePending = false;  // tapped within one frame: release next frame
    };
    struct LiveTouch {
        std::int64_t source = 0;
        Touch touch;
        bool endPending = false;  // went up in the frame it began
        TouchPhase pendingPhase = TouchPhase::Ended;
        glm::vec2 pendingPosition{0.0f};
    };

    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    static void press(ButtonState& state);
    static void release(ButtonState& state);
    static void advance(ButtonState& state);
    LiveTouch* findLive(std::int64_t source);
    int freeFingerId() const;
    void finish(std::int64_t source, glm::vec2 position, bool usePosition, TouchPhase phase);

    std::vector<LiveTouch> touches_;
    std::array<ButtonState, kKeyCount> keys_{};
    std::array<bool, kKeyCount> withheld_{};
    std::array<ButtonState, 3> mouseButtons_{};
    std::string typed_;
    glm::vec2 mousePosition_{0.0f};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace engine
