/*
 * Reads a whole file into a string and counts a phrase in it, so that tests can check what a log
 * says.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace reliability {

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    // Matches do not overlap: "aa" is found once in "aaa". `what` must not be empty.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace reliability
