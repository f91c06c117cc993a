/*
 * Turns presses, moves and releases that arrive at arbitrary moments into state that can be read
 * one frame at a time. Feeding calls change the touch list and the button states at once, except
 * that an ending in the frame of its own start is held back. The next `newFrame` applies those
 * held endings and clears marks that last a single frame. A frame's events must therefore be fed
 * after its `newFrame` call, or their marks are wiped before they are read.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

// Only the change from up to down sets `pressed`, so a second press of a held button does not
// report a new one.
void Input::press(ButtonState& state) {
    if (state.held) return;
    state.held = true;
    state.pressed = true;
}

void Input::release(ButtonState& state) {
    // A release without a press is ignored, so `released` is not reported for a button that was
    // up.
    if (!state.held || state.releasePending) return;
    if (state.pressed) {
        state.releasePending = true;  // keep it visible as down for this frame
        return;
    }
    state.held = false;
    state.released = true;
}

// The old marks are cleared before the held release is applied, so `released` lasts through the
// new frame. A key tapped in frame 10 is held and pressed in 10, released in 11 and has no marks
// in 12.
void Input::advance(ButtonState& state) {
    state.pressed = false;
    state.released = false;
    if (state.releasePending) {
        state.releasePending = false;
        state.held = false;
        state.released = true;
    }
}

void Input::newFrame() {
    // Ended touches have been visible for a frame by now. They go before the loop below, so
    // endings applied there stay until the next call.
    std::erase_if(touches_, [](const LiveTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        if (t.endPending) {
            t.endPending = false;
            t.touch.phase = t.pendingPhase;
            // Must come before the position is overwritten. A finger down at x 100 and up at x 130
            // within one frame reports Ended with a delta of 30 in the next.
            t.touch.deltaPosition = t.pendingPosition - t.touch.position;
            t.touch.position = t.pendingPosition;
        } else {
            t.touch.phase = TouchPhase::Stationary;
            t.touch.deltaPosition = glm::vec2(0.0f);
        }
    }
    for (auto& k : keys_) advance(k);
    for (auto& b : mouseButtons_) advance(b);
    typed_.clear();
}

// Skips touches that have ended or are about to, so a source that goes down again gets a fresh
// entry. The pointer is valid only until `touches_` is changed.
Input::LiveTouch* Input::findLive(std::int64_t source) {
    for (auto& t : touches_)
        if (t.source == source && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled &&
            !t.endPending)
            return &t;
    return nullptr;
}

int Input::freeFingerId() const {
    // Takes the smallest free id: with 0 and 2 in the list, the next finger gets 1. Ended touches
    // still listed keep theirs taken, so two entries do not share an id.
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(touches_.begin(), touches_.end(), [&](const LiveTouch& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

void Input::pointerDown(std::int64_t source, glm::vec2 position) {
    if (findLive(source)) {  // a repeated down without an up: treat it as movement
        pointerMove(source, position);
        return;
    }
    LiveTouch t;
    t.source = source;
    t.touch.fingerId = freeFingerId();
    t.touch.phase = TouchPhase::Began;
    t.touch.position = position;
    touches_.push_back(t);
}

void Input::pointerMove(std::int64_t source, glm::vec2 position) {
    LiveTouch* t = findLive(source);
    if (!t) return;
    // Movement adds up over the frame: x going 100, 110, 125 gives a delta of 25.
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    // Began stays Began, so a move in the first frame does not hide the start of the touch.
    if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
}

void Input::finish(std::int64_t source, glm::vec2 position, bool usePosition, TouchPhase phase) {
    LiveTouch* t = findLive(source);
    if (!t) return;
    if (!usePosition) position = t->touch.position;
    // The start has not been seen for a frame yet, so the ending is stored for `newFrame` to
    // apply.
    if (t->touch.phase == TouchPhase::Began) {
        t->endPending = true;
        t->pendingPhase = phase;
        t->pendingPosition = position;
        return;
    }
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    t->touch.phase = phase;
}

void Input::pointerUp(std::int64_t source, glm::vec2 position) { finish(source, position, true, TouchPhase::Ended); }

void Input::pointerCancel(std::int64_t source) { finish(source, {}, false, TouchPhase::Canceled); }

void Input::pressKey(Key key) {
    if (key != Key::Count && !withheld_[index(key)]) press(keys_[index(key)]);
}

void Input::withholdKey(Key key, bool withheld) {
    if (key == Key::Count) return;
    withheld_[index(key)] = withheld;
    // Lets go of a key that is already down, as withholding otherwise only stops new presses.
    if (withheld) release(keys_[index(key)]);
}

void Input::releaseKey(Key key) {
    if (key != Key::Count) release(keys_[index(key)]);
}

void Input::pressMouseButton(int button) {
    if (button >= 0 && button < static_cast<int>(mouseButtons_.size())) press(mouseButtons_[button]);
}

void Input::releaseMouseButton(int button) {
    if (button >= 0 && button < static_cast<int>(mouseButtons_.size())) release(mouseButtons_[button]);
}

void Input::releaseAll() {
    std::vector<std::int64_t> sources;
    // Touches that already ended are listed too, but `findLive` skips them and cancelling them
    // changes nothing.
    for (auto& t : touches_) sources.push_back(t.source);
    for (auto s : sources) pointerCancel(s);
    for (auto& k : keys_) release(k);
    for (auto& b : mouseButtons_) release(b);
}

void Input::setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

std::vector<Touch> Input::touches() const {
    std::vector<Touch> out;
    out.reserve(touches_.size());
    for (auto& t : touches_) out.push_back(t.touch);
    return out;
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& s) { return s.pressed; });
}

bool Input::getMouseButton(int button) const {
    return button >= 0 && button < 3 && mouseButtons_[static_cast<std::size_t>(button)].held;
}
bool Input::getMouseButtonDown(int button) const {
    return button >= 0 && button < 3 && mouseButtons_[static_cast<std::size_t>(button)].pressed;
}
bool Input::getMouseButtonUp(int button) const {
    return button >= 0 && button < 3 && mouseButtons_[static_cast<std::size_t>(button)].released;
}

}  // namespace engine
