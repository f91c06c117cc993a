#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Scripted input for headless runs and tests. One event a line, at a frame number
// counted from 0 (the first frame the script is applied to):
//
//   # a comment
//   0   key down W
//   30  key up W
//   45  key tap Space          down in frame 45, up in frame 46
//   60  touch down 1 640 360   finger 1 at (640, 360) pixels, origin bottom-left
//   61  touch move 1 700 360
//   62  touch up 1 700 360
//   90  back                   the back key, tapped
//
// Lines are data only; anything else is rejected with its line number.
class InputScript {
public:
    struct Event {
        enum class Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
        std::uint64_t frame = 0;
        Kind kind = Kind::KeyDown;
        Key key = Key::Count;
        int finger = 0;
        glm::vec2 position{0.0f};
    };

    struct ParseResult;
    static ParseResult parse(const std::string& text);
    static ParseResult load(const std::string& path);

    // Feeds every event scheduled for `frame`.
    void apply(std::uint64_t frame, Input& input) const;
    // The last frame with an event (0 when empty).
    std::uint64_t lastFrame() const;
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;  // sorted by frame, file order within a frame
};

struct InputScript::ParseResult {
    std::optional<InputScript> script;
    std::string error;  // "line 3: unknown key \"Foo\"" and the like
};

}  // namespace engine
