#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A decoded code point and where its bytes start in the UTF-8 source.
struct DecodedChar {
    char32_t codepoint;
    std::uint32_t byteOffset;
};

// Decodes UTF-8; malformed bytes become U+FFFD each, so bad text still shows.
std::vector<DecodedChar> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codepoint);
std::string encodeUtf8(const std::u32string& text);
// `text` with every malformed byte replaced by U+FFFD, as decodeUtf8 reads it: safe
// for JSON, logs and anything else that must be valid UTF-8.
std::string validUtf8(std::string_view text);
// `validUtf8(text)` on one line: control characters (U+0000-U+001F, U+007F-U+009F) and
// the line and paragraph separators left out. For text a person typed or named.
std::string withoutControlCharacters(std::string_view text);
// How many bytes the first `limit` characters of `text` take: a cut there never
// splits a character.
std::size_t prefixOfCharacters(std::string_view text, std::size_t limit);
// `text` without its last character.
std::string withoutLastCharacter(std::string_view text);

}  // namespace engine
