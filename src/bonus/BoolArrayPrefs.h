#pragma once

#include <optional>
#include <string>
#include <vector>

// A list of flags kept in one text preference, in the form the phone build's
// preferences package writes: the Base64 text of a byte block whose byte 0 is 2 (the
// tag of a boolean array), bytes 1 to 4 the element count (32-bit, little-endian),
// then the flags eight to a byte, element i in bit (i mod 8) of byte 5 + i div 8.
namespace boolarray {

std::string encode(const std::vector<bool>& flags);
// Null for text that is not such a block: bad Base64, another tag, a count that does
// not match the bytes that follow.
std::optional<std::vector<bool>> decode(const std::string& text);

}  // namespace boolarray
