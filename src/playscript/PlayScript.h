#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A play script: what a player does and what the run must see, one command a line,
// for end-to-end runs of the whole program (`railwright --headless --script FILE`).
//
//   # a comment                   whole lines only; blank lines are skipped
//   wait 2.5                      let 2.5 seconds pass
//   click Play                    a finger on the middle of the object named Play
//   slider Accelerometer 0.8      move a slider to a value
//   key Escape                    tap a key (Escape is also the back key)
//   type Ada Lovelace             type the rest of the line as the keyboard would
//                                 (any script: UTF-8)
//   autoplay on                   the autopilot drives each level (off: stops it);
//                                 the result page's buttons are left to the script
//   expect-scene TrainSelection   the scene that is up now
//   expect-pref CoinsAvalaibleInGame 500
//                                 a stored value now (a key never stored reads 0)
//   wait-scene GreenIland_theme 30
//   wait-pref levelsequence 2 600 wait, at most that many seconds, until it holds
//   wait-object NextLevel 10      wait until the object is on screen
//   expect-text LF_LevelNo LEVEL 1
//                                 the object's text on screen (or its labels')
//                                 holds the rest of the line
//   expect-visible NextLevel      the object is drawn and no other page lies over it
//
// Names are everything between the command and its last values, so they may hold
// spaces. Anything else is refused with its line number.
struct PlayScriptCommand {
    enum class Kind {
        Wait,
        Click,
        Slider,
        Key,
        Type,
        Autoplay,
        ExpectScene,
        ExpectPref,
        WaitScene,
        WaitPref,
        WaitObject,
        ExpectText,
        ExpectVisible
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string name;     // object, scene, key (of the keyboard or of the store)
    std::string value;    // expected stored value, expected text
    float number = 0.0f;  // wait seconds, slider value
    float timeout = 0.0f;
    bool on = false;  // autoplay
    // The line as written, for messages.
    std::string text;
};

class PlayScript {
public:
    struct ParseResult;
    static ParseResult parse(std::string_view text);
    static ParseResult load(const std::string& path);

    // The commands and what each wants, for messages.
    static const char* usage();

    const std::vector<PlayScriptCommand>& commands() const { return commands_; }
    // The longest the script can take: every wait and timeout in full, plus a second a
    // command for clicks, keys and checks.
    double timeBound() const;

private:
    std::vector<PlayScriptCommand> commands_;
};

struct PlayScript::ParseResult {
    std::optional<PlayScript> script;
    int line = 0;       // of the first line not understood
    std::string error;  // "line 3: unknown command \"jump\"" and the like, then the usage
};
