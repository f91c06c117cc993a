/*
 * Packs a list of flags into a tagged byte block and writes it as Base64, and reads such text
 * back. Here encode fills the header and the bits before toBase64 runs, while decode goes the
 * other way and gives null at the first thing that does not fit. Five set flags make the bytes 2,
 * 5, 0, 0, 0, 31 and the text "AgUAAAAf".
 */
#include "bonus/BoolArrayPrefs.h"

#include <cstdint>

namespace boolarray {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kBoolArrayTag = 2;
constexpr std::size_t kHeader = 5;
// Far more flags than any list the game keeps; a larger count is not ours.
constexpr std::uint32_t kMaxCount = 1u << 16;

// Three bytes form a 24-bit number that is cut into four 6-bit letters, the highest first. Missing
// bytes count as zero and their letters become '=': a lone byte 2 gives "Ag==".
std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t(bytes[i]) << 16) |
                                (i + 1 < bytes.size() ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                (i + 2 < bytes.size() ? std::uint32_t(bytes[i + 2]) : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// Gives -1 for anything outside the alphabet, '=' included, so padding has to be handled before
// this is called.
int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::vector<std::uint8_t>> fromBase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding is accepted only in the last two places of the last group; elsewhere '='
            // falls through to valueOf and is refused.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            v[k] = valueOf(c);
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t n = (std::uint32_t(v[0]) << 18) | (std::uint32_t(v[1]) << 12) |
                                (std::uint32_t(v[2]) << 6) | std::uint32_t(v[3]);
        // One '=' leaves two bytes of the group and two leave one.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return out;
}

}  // namespace

std::string encode(const std::vector<bool>& flags) {
    const auto count = static_cast<std::uint32_t>(flags.size());
    // The flag bytes round up, so 9 flags take 2 and the block is 7 long. All start at zero, so
    // only set flags need writing.
    std::vector<std::uint8_t> bytes(kHeader + (flags.size() + 7) / 8, 0);
    bytes[0] = kBoolArrayTag;
    // Lowest byte first: a count of 300 is stored as 44, 1, 0, 0.
    for (int k = 0; k < 4; ++k) bytes[1 + k] = static_cast<std::uint8_t>(count >> (8 * k));
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) bytes[kHeader + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
    return toBase64(bytes);
}

std::optional<std::vector<bool>> decode(const std::string& text) {
    const auto bytes = fromBase64(text);
    if (!bytes || bytes->size() < kHeader || (*bytes)[0] != kBoolArrayTag) return std::nullopt;
    std::uint32_t count = 0;
    for (int k = 0; k < 4; ++k) count |= std::uint32_t((*bytes)[1 + k]) << (8 * k);
    // The exact size match keeps the loop below inside the block, and the limit is checked before
    // anything is allocated from the count. A count of 0 with no flag bytes is valid and gives an
    // empty list, not null.
    if (count > kMaxCount || bytes->size() != kHeader + (count + 7) / 8) return std::nullopt;
    std::vector<bool> flags(count);
    for (std::uint32_t i = 0; i < count; ++i) flags[i] = ((*bytes)[kHeader + i / 8] >> (i % 8)) & 1u;
    return flags;
}

}  // namespace boolarray
