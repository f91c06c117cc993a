#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "playscript/PlayScript.h"

namespace engine {
class GameObject;
class Input;
class Runtime;
}  // namespace engine

// Plays a script into a run, one step at the start of every frame: it is the event
// source of the run's input, so its clicks and keys are touches and key presses like
// a player's, and they reach the interface the way the window's do. Time is the run's
// real (unscaled) time, so a frozen game cannot stall a wait. When the script ends,
// or at its first failed expectation, the run is asked to quit.
class PlayScriptRunner {
public:
    PlayScriptRunner(engine::Runtime& runtime, PlayScript script);
    ~PlayScriptRunner();
    PlayScriptRunner(const PlayScriptRunner&) = delete;
    PlayScriptRunner& operator=(const PlayScriptRunner&) = delete;

    // One frame of the script (the input system's event source).
    void feed(engine::Input& input);

    bool finished() const { return finished_; }
    // 0 when every line held, 1 after a failure.
    int exitCode() const { return failed_ ? 1 : 0; }
    // "line 7: expect-scene TrainSelection: the scene is MenuScene", empty without one.
    const std::string& failure() const { return failure_; }
    // The longest the script can take (PlayScript::timeBound).
    double timeBound() const { return script_.timeBound(); }
    // The run stopped before the script ended: says where it was.
    void stoppedEarly(const std::string& why);

private:
    enum class Step { Done, Wait, Fail };
    Step run(const PlayScriptCommand& c, engine::Input& input, double elapsed);
    Step click(const PlayScriptCommand& c, engine::Input& input);
    Step slider(const PlayScriptCommand& c);
    Step key(const PlayScriptCommand& c, engine::Input& input);
    Step autoplay(const PlayScriptCommand& c);
    bool prefHolds(const std::string& key, const std::string& value, std::string& actual) const;
    bool objectShown(const std::string& name, std::string& why) const;
    // Of the objects of that name, the first shown (a disabled button still reads).
    engine::GameObject* readableNamed(const std::string& name) const;
    bool seen(const std::string& name, std::string& why) const;
    bool textHolds(const std::string& name, const std::string& text, std::string& why) const;
    void fail(const PlayScriptCommand& c, const std::string& why);
    void finish();

    engine::Runtime& runtime_;
    PlayScript script_;
    std::size_t next_ = 0;
    double commandStart_ = -1.0;
    int framesShown_ = 0;
    // A click or key tap lets go in the frame after it went down.
    bool pointerDown_ = false;
    glm::vec2 clickAt_{0.0f};
    engine::GameObject* autopilot_ = nullptr;
    std::string keyDown_;
    bool finished_ = false;
    bool failed_ = false;
    std::string failure_;
};
