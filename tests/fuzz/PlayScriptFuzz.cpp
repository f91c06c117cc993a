// Play scripts: any bytes as a script. A script either parses into commands in line
// order, each with what its kind needs, or is refused with the number of a line that
// exists and the list of commands.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "playscript/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const PlayScript::ParseResult result = PlayScript::parse(text);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(result.script.has_value() == result.error.empty());
    if (!result.script) {
        FUZZ_CHECK(result.line >= 1 && result.line <= lines);
        FUZZ_CHECK(result.error.rfind("line " + std::to_string(result.line) + ": ", 0) == 0);
        FUZZ_CHECK(result.error.find("commands:") != std::string::npos);
        return 0;
    }
    using K = PlayScriptCommand::Kind;
    int previous = 0;
    for (const PlayScriptCommand& c : result.script->commands()) {
        FUZZ_CHECK(c.line > previous && c.line <= lines);
        previous = c.line;
        FUZZ_CHECK(std::isfinite(c.number) && c.timeout >= 0.0f && c.timeout <= 3600.0f);
        // Typed text is the one command with a value and no object.
        const bool named = c.kind != K::Wait && c.kind != K::Autoplay && c.kind != K::Type;
        FUZZ_CHECK(named == !c.name.empty());
        FUZZ_CHECK((c.kind == K::ExpectPref || c.kind == K::WaitPref || c.kind == K::ExpectText ||
                    c.kind == K::Type) == !c.value.empty());
        if (c.kind == K::ExpectText) FUZZ_CHECK(c.name.find_first_of(" \t") == std::string::npos);
        if (c.kind == K::Wait) FUZZ_CHECK(c.number >= 0.0f && c.number <= 3600.0f);
        FUZZ_CHECK(c.name.find('\n') == std::string::npos && c.value.find('\n') == std::string::npos);
    }
    FUZZ_CHECK(std::isfinite(result.script->timeBound()));
    return 0;
}
