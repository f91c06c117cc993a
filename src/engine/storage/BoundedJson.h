#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON from outside (shipped data, a server's answer, a file in the data
// folder) with a cap on nesting: the library's recursive parser has none, and a
// deeply nested document would otherwise exhaust the stack. On failure `error`
// says why (with the byte offset where the parser gives one).
std::optional<nlohmann::json> parseBoundedJson(std::string_view text, std::string& error, int maxDepth = 64);

}  // namespace engine
