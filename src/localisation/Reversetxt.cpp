/*
 * Copies the text paragraph by paragraph, split at newlines, and marks those that are neither
 * empty nor marked already, so a second pass changes nothing.
 */
#include "localisation/Reversetxt.h"

namespace {
constexpr std::string_view kRightToLeftMark = "\xE2\x80\x8F";  // U+200F
}

std::string Reversetxt(std::string_view logicalUtf8) {
    std::string out;
    out.reserve(logicalUtf8.size() + 8);
    std::size_t from = 0;
    while (from <= logicalUtf8.size()) {
        std::size_t to = logicalUtf8.find('\n', from);
        if (to == std::string_view::npos) to = logicalUtf8.size();
        const std::string_view paragraph = logicalUtf8.substr(from, to - from);
        if (!paragraph.empty() && !paragraph.starts_with(kRightToLeftMark)) out += kRightToLeftMark;
        out += paragraph;
        // A text without a final newline gains none.
        if (to < logicalUtf8.size()) out += '\n';
        from = to + 1;
    }
    return out;
}
