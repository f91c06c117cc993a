#include "engine/storage/BoundedJson.h"

namespace engine {

namespace {

using nlohmann::json;

// Builds the document with the library's own DOM builder and stops at the first
// container nested too deep, before the parser descends into it. (The library's
// callback parser would bound the depth too, but takes time growing with the square
// of a list's length.)
class DepthLimitedBuilder {
public:
    DepthLimitedBuilder(json& into, int maxDepth) : dom_(into, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool key(json::string_t& v) { return dom_.key(v); }
    bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }

private:
    bool deeper() {
        if (depth_ >= maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::string error_;
};

}  // namespace

std::optional<json> parseBoundedJson(std::string_view text, std::string& error, int maxDepth) {
    json doc;
    DepthLimitedBuilder builder(doc, maxDepth);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
    if (ok) return doc;
    error = builder.tooDeep() ? "nested deeper than " + std::to_string(maxDepth) + " levels" : builder.error();
    if (error.empty()) error = "not valid JSON";
    return std::nullopt;
}

}  // namespace engine
