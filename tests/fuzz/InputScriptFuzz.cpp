// Scripted input: any bytes as a script. A script either parses into events in frame
// order or is refused with its line number; a parsed one can be played into Input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::InputScript::ParseResult result = engine::InputScript::parse(text);
    FUZZ_CHECK(result.script.has_value() == result.error.empty());
    if (!result.script) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        FUZZ_CHECK(result.error.rfind("line ", 0) == 0);
        return 0;
    }
    const engine::InputScript& script = *result.script;
    const auto& events = script.events();
    // Stays 0 for a script without events, which is then what lastFrame must return.
    std::uint64_t last = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (i > 0) FUZZ_CHECK(events[i - 1].frame <= e.frame);
        last = e.frame;
        const bool touch = e.kind == engine::InputScript::Event::Kind::TouchDown ||
                           e.kind == engine::InputScript::Event::Kind::TouchMove ||
                           e.kind == engine::InputScript::Event::Kind::TouchUp;
        if (touch)
            FUZZ_CHECK(e.finger >= 0 && std::isfinite(e.position.x) && std::isfinite(e.position.y));
        else
            FUZZ_CHECK(e.key != engine::Key::Count);
    }
    FUZZ_CHECK(script.lastFrame() == last);

    engine::Input input;
    input.setScreenSize(1280, 720);
    std::uint64_t previous = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Events of one frame are applied by a single call, so later ones with the same frame are
        // skipped; frames 0, 0, 4 give apply(0) and apply(4). Comparing with the previous frame is
        // enough because the order was checked above. The i > 0 test keeps a first event at frame
        // 0 from matching the initial value of previous.
        if (i > 0 && events[i].frame == previous) continue;
        previous = events[i].frame;
        input.newFrame();
        script.apply(previous, input);
    }
    return 0;
}
