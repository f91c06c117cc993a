#pragma once

#include <nlohmann/json.hpp>
#include <string>

// One way to break a good data file: the field at `pointer` (a JSON pointer) set to
// `value`, or removed when `value` is null; `expected` is part of the message the
// loader must give.
struct JsonCase {
    const char* pointer;
    nlohmann::json value;
    const char* expected;
};

// `good` with the case applied, as text.
inline std::string applyCase(const char* good, const JsonCase& c) {
    auto doc = nlohmann::json::parse(good);
    const nlohmann::json::json_pointer ptr(c.pointer);
    if (c.value.is_null())
        doc[ptr.parent_pointer()].erase(ptr.back());
    else
        doc[ptr] = c.value;
    return doc.dump();
}

// A list of `count` copies of `entry`: a list longer than any real file holds.
inline nlohmann::json repeated(const nlohmann::json& entry, std::size_t count) {
    return nlohmann::json(std::vector<nlohmann::json>(count, entry));
}
