#include "frontend/RightToLeftText.h"

#include <vector>

#include "engine/ui/text/TextLayout.h"

namespace {

std::size_t letters(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string shapeRightToLeft(std::string_view logicalUtf8, std::size_t lineLength) {
    if (lineLength == 0) return engine::arabicDisplayForm(logicalUtf8);
    // Lines are broken before shaping: shaped text runs right to left, so letting the
    // layout wrap it would put the end of the sentence on the first line.
    std::vector<std::string> lines;
    std::string line;
    std::size_t from = 0;
    while (from <= logicalUtf8.size()) {
        std::size_t to = logicalUtf8.find(' ', from);
        if (to == std::string_view::npos) to = logicalUtf8.size();
        const std::string_view word = logicalUtf8.substr(from, to - from);
        if (!word.empty()) {
            if (!line.empty() && letters(line) + 1 + letters(word) > lineLength) {
                lines.push_back(std::move(line));
                line.clear();
            }
            if (!line.empty()) line += ' ';
            line += word;
        }
        from = to + 1;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += engine::arabicDisplayForm(l);
    }
    return out;
}
