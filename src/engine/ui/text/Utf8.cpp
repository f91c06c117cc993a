/*
 * Converts between UTF-8 bytes and code points, with decodeUtf8 alone deciding what counts as
 * malformed. validUtf8 and withoutControlCharacters decode first and then rebuild the text through
 * appendUtf8, which is how bad bytes turn into U+FFFD. prefixOfCharacters and withoutLastCharacter
 * work on the raw bytes instead: they take a byte of the form 10xxxxxx as the continuation of a
 * character and check nothing else.
 */
#include "engine/ui/text/Utf8.h"

namespace engine {

std::vector<DecodedChar> decodeUtf8(std::string_view text) {
    std::vector<DecodedChar> out;
    // Each entry uses up at least one byte, so this reserve is enough for the whole loop.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint32_t start = static_cast<std::uint32_t>(i);
        const unsigned char b = s[i];
        int extra = 0;
        char32_t cp = 0;
        // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80
        // decodes to 0, which is below 0x80, and becomes U+FFFD.
        char32_t minimum = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, minimum = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, minimum = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or one from F8 up cannot start a sequence, so it is
            // replaced alone.
            out.push_back({U'\uFFFD', start});
            ++i;
            continue;
        }
        // Read the continuation bytes; a sequence cut short or out of range becomes
        // one replacement character covering what was read.
        std::size_t j = 1;
        bool ok = true;
        // On failure j stops at the offending byte without consuming it. In E2 82 41 it stops at
        // 2, so one U+FFFD covers E2 82 and the 41 is still read as "A".
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back({U'\uFFFD', start});
            i += j;
            continue;
        }
        out.push_back({cp, start});
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 gives C3 A9: the top bits (3) go into the lead byte, the low six (0x29) into the
        // continuation.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const DecodedChar& c : decodeUtf8(text)) appendUtf8(out, c.codepoint);
    return out;
}

std::string withoutControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const DecodedChar& c : decodeUtf8(text)) {
        const char32_t cp = c.codepoint;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) continue;
        appendUtf8(out, cp);
    }
    return out;
}

std::size_t prefixOfCharacters(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Tested only at the start of the next character, so the last one counted keeps its
        // continuation bytes. For C3 A9 61 and a limit of 1 the result is 2.
        if (characters == limit) return i;
        ++characters;
    }
    return text.size();
}

std::string withoutLastCharacter(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    // The loop stopped just behind the lead byte, so one more byte goes. Empty text stays empty.
    return std::string(text.substr(0, end > 0 ? end - 1 : 0));
}

}  // namespace engine
