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

}  // namespace engine
