/*
 * Turns the text of a play script into a list of commands, or into an error message when something
 * in it is not understood. The text is cut into lines and each line into words, and LineParser
 * picks the command by the first word and fills in its values. The words are views into the line,
 * so a name or text with spaces can be cut out of it unchanged, while the finished commands own
 * copies and outlive the text. The first bad line ends the parse, and no partial script is handed
 * out.
 */
#include "playscript/PlayScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include "engine/core/BoundedFile.h"
#include "engine/input/Key.h"

namespace {

// Longer waits than an hour are a typing mistake, not a test.
constexpr float kLongestWait = 3600.0f;
constexpr std::size_t kLargestScript = 1 << 20;

const char* const kUsage =
    "commands:\n"
    "  wait SECONDS\n"
    "  click NAME\n"
    "  slider NAME VALUE\n"
    "  key NAME\n"
    "  type TEXT\n"
    "  autoplay on|off\n"
    "  expect-scene NAME\n"
    "  expect-pref KEY VALUE\n"
    "  wait-scene NAME TIMEOUT\n"
    "  wait-pref KEY VALUE TIMEOUT\n"
    "  wait-object NAME TIMEOUT\n"
    "  expect-text NAME TEXT\n"
    "  expect-visible NAME\n"
    "  # comment\n";

// Runs of spaces and tabs count as one separator, and a blank line gives no words. The results
// point into the text behind `line` and are valid only as long as it is.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole text must be one finite number: "2.5s" is refused because the parse stops before its
// end, and "inf" and "nan", which from_chars accepts, fail the isfinite test.
std::optional<float> number(std::string_view text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> seconds(std::string_view text) {
    auto s = number(text);
    if (!s || *s < 0.0f || *s > kLongestWait) return std::nullopt;
    return s;
}

// The words from `first` to `last` (exclusive) as they stand in the line, spaces kept.
std::string joined(std::string_view line, const std::vector<std::string_view>& w, std::size_t first, std::size_t last) {
    if (first >= last) return {};
    // Both words are views into `line`, so pointer differences give their offsets. In "click Play
    // Now" the words 1 to 3 (exclusive) span offsets 6 to 15, and the two spaces between them
    // survive.
    const auto begin = static_cast<std::size_t>(w[first].data() - line.data());
    const auto end = static_cast<std::size_t>(w[last - 1].data() - line.data()) + w[last - 1].size();
    return std::string(line.substr(begin, end - begin));
}

struct LineParser {
    std::string_view line;
    std::vector<std::string_view> w;
    PlayScriptCommand c;
    std::string error;

    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
    // `least` leaves out the command word: with 2, a line of three words or more passes. Extra
    // words are no error here, since they may belong to a name or text with spaces.
    bool wants(std::size_t least, const char* form) {
        if (w.size() >= least + 1) return true;
        return fail(std::string(w[0]) + " wants " + form);
    }

    // Reads w[0] untested, so the line must hold at least one word; the caller skips blank lines
    // first. On false the reason is in `error`, on true `c` is filled except for its line number
    // and text.
    bool parse() {
        const std::string_view cmd = w[0];
        using K = PlayScriptCommand::Kind;
        if (cmd == "wait") {
            if (w.size() != 2) return fail("wait wants SECONDS");
            auto s = seconds(w[1]);
            if (!s) return fail("wait wants seconds from 0 to 3600, got \"" + std::string(w[1]) + "\"");
            c.kind = K::Wait;
            c.number = *s;
        } else if (cmd == "click" || cmd == "expect-scene" || cmd == "expect-visible") {
            if (!wants(1, "NAME")) return false;
            c.kind = cmd == "click" ? K::Click : cmd == "expect-scene" ? K::ExpectScene : K::ExpectVisible;
            c.name = joined(line, w, 1, w.size());
        } else if (cmd == "slider") {
            if (!wants(2, "NAME VALUE")) return false;
            // The value is the last word, which lets the name hold spaces: "slider Music Volume
            // 0.8" gives the name "Music Volume" and the number 0.8. Its range is not checked
            // here.
            auto v = number(w.back());
            if (!v) return fail("slider wants a number as its value, got \"" + std::string(w.back()) + "\"");
            c.kind = K::Slider;
            c.name = joined(line, w, 1, w.size() - 1);
            c.number = *v;
        } else if (cmd == "key") {
            if (w.size() != 2) return fail("key wants NAME");
            // The runner dereferences the result of keyFromName without a test, so an unknown name
            // has to be refused here.
            if (!engine::keyFromName(w[1])) return fail("unknown key \"" + std::string(w[1]) + "\"");
            c.kind = K::Key;
            c.name = std::string(w[1]);
        } else if (cmd == "type") {
            // The text is the rest of the line, spaces inside it kept.
            if (!wants(1, "TEXT")) return false;
            c.kind = K::Type;
            c.value = joined(line, w, 1, w.size());
        } else if (cmd == "autoplay") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail("autoplay wants on or off");
            c.kind = K::Autoplay;
            c.on = w[1] == "on";
        } else if (cmd == "expect-text") {
            // The object is one word; the text is the rest of the line, spaces kept.
            if (!wants(2, "NAME TEXT")) return false;
            c.kind = K::ExpectText;
            c.name = std::string(w[1]);
            c.value = joined(line, w, 2, w.size());
        } else if (cmd == "expect-pref") {
            if (!wants(2, "KEY VALUE")) return false;
            c.kind = K::ExpectPref;
            c.name = std::string(w[1]);
            c.value = joined(line, w, 2, w.size());
        } else if (cmd == "wait-scene" || cmd == "wait-object") {
            if (!wants(2, "NAME TIMEOUT")) return false;
            if (!timeout()) return false;
            c.kind = cmd == "wait-scene" ? K::WaitScene : K::WaitObject;
            c.name = joined(line, w, 1, w.size() - 1);
        } else if (cmd == "wait-pref") {
            if (!wants(3, "KEY VALUE TIMEOUT")) return false;
            if (!timeout()) return false;
            c.kind = K::WaitPref;
            // The key is one word and the timeout the last, so what lies between is the value:
            // "wait-pref Title Iron Horse 20" waits up to 20 seconds for "Iron Horse" under Title.
            c.name = std::string(w[1]);
            c.value = joined(line, w, 2, w.size() - 1);
        } else {
            return fail("unknown command \"" + std::string(cmd) + "\"");
        }
        return true;
    }

    bool timeout() {
        auto t = seconds(w.back());
        if (!t)
            return fail(std::string(w[0]) + " wants a timeout from 0 to 3600 seconds, got \"" + std::string(w.back()) +
                        "\"");
        c.timeout = *t;
        return true;
    }
};

}  // namespace

const char* PlayScript::usage() { return kUsage; }

PlayScript::ParseResult PlayScript::parse(std::string_view text) {
    ParseResult result;
    // The copy of `result` returned here still has an empty `script`, which is how a caller tells
    // a refusal from a parsed script.
    auto refuse = [&](int line, const std::string& why) {
        result.line = line;
        result.error = "line " + std::to_string(line) + ": " + why + "\n" + kUsage;
        return result;
    };
    if (text.size() > kLargestScript) return refuse(1, "the script is larger than 1 MB");
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    PlayScript script;
    int number = 0;
    std::size_t at = 0;
    // A text that ends in a newline gives one more, empty line, and an empty text gives a single
    // one. Both are skipped, and the breaks at `end == text.size()` leave the loop after the last
    // line.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // This comes before the comment check, so a NUL byte is refused inside a comment too.
        if (line.find('\0') != std::string_view::npos) return refuse(number, "the line holds a NUL byte");
        LineParser p{line, words(line), {}, {}};
        if (p.w.empty() || p.w[0].front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        if (!p.parse()) return refuse(number, p.error);
        p.c.line = number;
        // Starts at the first word, so messages show the line without its indentation.
        p.c.text = std::string(line.substr(static_cast<std::size_t>(p.w[0].data() - line.data())));
        script.commands_.push_back(std::move(p.c));
        if (end == text.size()) break;
    }
    result.script = std::move(script);
    return result;
}

PlayScript::ParseResult PlayScript::load(const std::string& path) {
    engine::BoundedFileRead file = engine::readBoundedFile(path, kLargestScript, "the script");
    if (!file.ok) {
        // No line is to blame for a file that cannot be read, so `line` stays 0 and the error is
        // the reader's own.
        ParseResult r;
        r.error = file.error;
        return r;
    }
    return parse(file.bytes);
}

double PlayScript::timeBound() const {
    double total = 0.0;
    // The comparison counts as 1 or 0, so `number` adds time for a wait but not for a slider.
    // "wait 2.5", "click Play" and "wait-object NextLevel 10" give 3.5 + 1 + 11 = 15.5 seconds.
    for (const PlayScriptCommand& c : commands_)
        total += 1.0 + c.number * (c.kind == PlayScriptCommand::Kind::Wait) + c.timeout;
    return total;
}
