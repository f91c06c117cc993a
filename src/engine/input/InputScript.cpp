/*
 * Reads a text script into a list of events sorted by frame and replays them into an `Input`, one
 * frame per call. Parsing checks every line up to the first bad one, where it gives up and returns
 * an error instead of a partial script. Taps are split into a down and an up one frame later, so
 * replay handles only plain events. Replay keeps no position of its own: it searches the sorted
 * list for the frame asked for, so asking twice feeds the same events twice.
 */
#include "engine/input/InputScript.h"

#include "engine/core/BoundedFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The whole word must be used up: "12x" stops at the x and is refused. A value too large for `T`
// is refused through the error code, and so is a minus sign when `T` is unsigned.
template <typename T>
bool parseNumber(const std::string& word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& word, float& out) {
    // std::from_chars for float is there in this toolchain, but strtof is simpler to
    // bound: reject anything that is not wholly a finite number.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // `strtof` also accepts "inf" and "nan" and turns "1e99" into infinity, which the finite check
    // refuses. Empty words are turned away above because `end` would equal the start and they
    // would pass as 0.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Widened before the sum: a finger number near the int limit must not overflow.
std::int64_t fingerSource(int finger) { return 1'000'000 + static_cast<std::int64_t>(finger); }

// A frame past this is certainly a typo (it is years of play); refusing it also keeps
// "tap" and "back", which release one frame later, from wrapping around.
constexpr std::uint64_t kLastFrame = 1'000'000'000;

}  // namespace

InputScript::ParseResult InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // Captures `lineNumber` by reference, so the message names the line being read when it is
    // called.
    auto fail = [&](const std::string& why) {
        return ParseResult{std::nullopt, "line " + std::to_string(lineNumber) + ": " + why};
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Cut before the line is split, so a comment may follow an event. Lines left empty are
        // skipped but still counted.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        Event e;
        if (!parseNumber(w[0], e.frame)) return fail("expected a frame number, got \"" + w[0] + "\"");
        // Checked before any frame is increased, so the latest possible release is at frame
        // 1,000,000,001.
        if (e.frame > kLastFrame) return fail("frame " + w[0] + " is beyond the last frame a script may use");
        if (w.size() < 2) return fail("expected an event after the frame number");
        const std::string& what = w[1];
        // The word count is part of the match: "90 back now" falls through to the unknown event
        // error.
        if (what == "back" && w.size() == 2) {
            e.kind = Event::Kind::KeyDown;
            e.key = Key::Back;
            script.events_.push_back(e);
            e.kind = Event::Kind::KeyUp;
            // The down event was copied into the list already, so this moves only the release: "90
            // back" goes down in 90 and up in 91.
            ++e.frame;
            script.events_.push_back(e);
        } else if (what == "key" && w.size() == 4) {
            auto key = keyFromName(w[3]);
            if (!key) return fail("unknown key \"" + w[3] + "\"");
            e.key = *key;
            if (w[2] == "down") {
                e.kind = Event::Kind::KeyDown;
                script.events_.push_back(e);
            } else if (w[2] == "up") {
                e.kind = Event::Kind::KeyUp;
                script.events_.push_back(e);
            } else if (w[2] == "tap") {
                e.kind = Event::Kind::KeyDown;
                script.events_.push_back(e);
                e.kind = Event::Kind::KeyUp;
                ++e.frame;
                script.events_.push_back(e);
            } else {
                return fail("expected down, up or tap after key, got \"" + w[2] + "\"");
            }
        } else if (what == "touch" && w.size() == 6) {
            if (w[2] == "down")
                e.kind = Event::Kind::TouchDown;
            else if (w[2] == "move")
                e.kind = Event::Kind::TouchMove;
            else if (w[2] == "up")
                e.kind = Event::Kind::TouchUp;
            else
                return fail("expected down, move or up after touch, got \"" + w[2] + "\"");
            // Refusing negative numbers keeps scripted sources at 1,000,000 and above, far from
            // the mouse's source.
            if (!parseNumber(w[3], e.finger) || e.finger < 0) return fail("bad finger number \"" + w[3] + "\"");
            if (!parseFloat(w[4], e.position.x) || !parseFloat(w[5], e.position.y))
                return fail("bad touch position \"" + w[4] + " " + w[5] + "\"");
            script.events_.push_back(e);
        } else {
            return fail("unknown event \"" + line + "\"");
        }
    }
    // Lines may come in any order, but `apply` needs them sorted. The sort must be stable: after
    // "5 key tap W" and "6 key down W", frame 6 holds an up and then a down, which leaves W held.
    // Swapped, the down would be ignored and the up would let W go.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return ParseResult{std::move(script), {}};
}

InputScript::ParseResult InputScript::load(const std::string& path) {
    // A recording of a long run is a few hundred kilobytes.
    constexpr std::size_t kLargestInputScript = 16u << 20;
    BoundedFileRead file = readBoundedFile(path, kLargestInputScript, "input script");
    if (!file.ok) return ParseResult{std::nullopt, file.error};
    auto result = parse(file.bytes);
    if (!result.script) result.error = path + ": " + result.error;
    return result;
}

void InputScript::apply(std::uint64_t frame, Input& input) const {
    // Finds the first event at or after `frame` by binary search. If none is scheduled for exactly
    // that frame, the loop ends at once.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, std::uint64_t f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        switch (it->kind) {
            case Event::Kind::KeyDown:
                input.pressKey(it->key);
                break;
            case Event::Kind::KeyUp:
                input.releaseKey(it->key);
                break;
            case Event::Kind::TouchDown:
                input.pointerDown(fingerSource(it->finger), it->position);
                break;
            case Event::Kind::TouchMove:
                input.pointerMove(fingerSource(it->finger), it->position);
                break;
            case Event::Kind::TouchUp:
                input.pointerUp(fingerSource(it->finger), it->position);
                break;
        }
    }
}

// The sort puts the highest frame last. For a tap this is its release, so a lone tap at 45 gives
// 46. A result of 0 can also mean that all events are in frame 0.
std::uint64_t InputScript::lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

}  // namespace engine
