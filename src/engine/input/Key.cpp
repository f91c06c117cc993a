/*
 * Converts keys to names and back through one table indexed by the key's number. Both directions
 * read the same table, so a name from `keyName` for a real key is found again by `keyFromName`.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Must follow the order of `Key` exactly, since position is the only link between them. A missing
// entry still compiles: later names shift and the last slot becomes an empty view.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "A",       "B",         "C",          "D",           "E",
    "F",       "G",         "H",          "I",           "J",
    "K",       "L",         "M",          "N",           "O",
    "P",       "Q",         "R",          "S",           "T",
    "U",       "V",         "W",          "X",           "Y",
    "Z",       "Digit0",    "Digit1",     "Digit2",      "Digit3",
    "Digit4",  "Digit5",    "Digit6",     "Digit7",      "Digit8",
    "Digit9",  "Space",     "Enter",      "Escape",      "Back",
    "Tab",     "Backspace", "Up",         "Down",        "Left",
    "Right",   "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "F1",         "F2",          "F3",
    "F4",      "F5",        "F6",         "F7",          "F8",
    "F9",      "F10",       "F11",        "F12"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because `tolower` is undefined for negative values other than EOF, which a
    // plain `char` above 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view keyName(Key key) {
    const int index = static_cast<int>(key);
    // `Key::Count` also gives "Unknown", a name that `keyFromName` does not accept.
    return index >= 0 && index < kKeyCount ? kNames[index] : std::string_view("Unknown");
}

std::optional<Key> keyFromName(std::string_view name) {
    // "3" becomes Digit0 + 3 = Digit3, which needs the digit keys to stay consecutive in `Key`.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
    for (int i = 0; i < kKeyCount; ++i)
        if (equalsIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
