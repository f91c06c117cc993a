/*
 * Finds a language by a linear scan of the constant table and changes case byte by byte on a copy
 * of the input.
 */
#include "localisation/Languages.h"

#include <algorithm>
#include <cctype>

namespace languages {

std::optional<int> indexOf(std::string_view name) {
    auto same = [](std::string_view a, std::string_view b) {
        // The sizes are compared first because this form of std::equal has no end for b.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // Without the cast, a negative char, as UTF-8 bytes are where char is signed,
                   // would be undefined behaviour in std::tolower.
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (int i = 0; i < kCount; ++i)
        if (same(kAll[static_cast<std::size_t>(i)].name, name)) return i;
    return std::nullopt;
}

std::string lowerCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string upperCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace languages
