// The UTF-8 decoder: any bytes as text. Every code point it yields is a Unicode scalar
// value at a rising byte offset, and each one that is not a replacement stands for
// exactly the bytes it came from (so overlong forms and surrogates never get through).
// The same bytes read as 32-bit values check that encoding round-trips.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/ui/text/Utf8.h"

namespace {

bool isScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

void checkDecode(std::string_view text) {
    const auto decoded = engine::decodeUtf8(text);
    FUZZ_CHECK(decoded.size() <= text.size());
    FUZZ_CHECK(text.empty() == decoded.empty());
    if (!decoded.empty()) FUZZ_CHECK(decoded.front().byteOffset == 0);
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const std::size_t begin = decoded[i].byteOffset;
        const std::size_t end = i + 1 < decoded.size() ? decoded[i + 1].byteOffset : text.size();
        FUZZ_CHECK(begin < end && end - begin <= 4);
        FUZZ_CHECK(isScalar(decoded[i].codepoint));
        std::string again;
        engine::appendUtf8(again, decoded[i].codepoint);
        if (decoded[i].codepoint != U'\uFFFD') FUZZ_CHECK(text.substr(begin, end - begin) == again);
    }
}

void checkEncode(const std::uint8_t* data, std::size_t size) {
    std::u32string scalars;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t value;
        std::memcpy(&value, data + i, 4);
        if (isScalar(value)) scalars.push_back(value);
    }
    const std::string encoded = engine::encodeUtf8(scalars);
    const auto decoded = engine::decodeUtf8(encoded);
    FUZZ_CHECK(decoded.size() == scalars.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) FUZZ_CHECK(decoded[i].codepoint == scalars[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkDecode(std::string_view(reinterpret_cast<const char*>(data), size));
    checkEncode(data, size);
    return 0;
}
