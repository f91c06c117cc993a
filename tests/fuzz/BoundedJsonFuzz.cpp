// The depth-capped JSON reader: the first byte picks the cap (1 to 64), the rest is the
// text. A document is accepted exactly when it is valid JSON nested no deeper than the
// cap, and then it reads the same as the library's own parse.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/storage/BoundedJson.h"

namespace {

// Measures nesting with the library's event reader, which keeps its own stack, so it
// is safe on any depth.
struct DepthMeter : nlohmann::json_sax<nlohmann::json> {
    int depth = 0;
    int deepest = 0;

    bool open() {
        deepest = std::max(deepest, ++depth);
        return true;
    }
    bool close() {
        --depth;
        return true;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int cap = 1 + data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    DepthMeter meter;
    const bool valid = nlohmann::json::sax_parse(text.begin(), text.end(), &meter);

    std::string error;
    const auto doc = engine::parseBoundedJson(text, error, cap);
    FUZZ_CHECK(doc.has_value() == (valid && meter.deepest <= cap));
    if (!doc) {
        FUZZ_CHECK(!error.empty());
        if (valid) FUZZ_CHECK(error.find("nested deeper than") != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(*doc == nlohmann::json::parse(text));
    return 0;
}
