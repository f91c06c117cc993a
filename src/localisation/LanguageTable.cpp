/*
 * Parses tab-separated text into rows that have a text for every language, collecting problems
 * instead of stopping at them. shippedLanguageTable loads a resource once, parses it, logs what
 * parse collected and keeps the result for later calls.
 */
#include "localisation/LanguageTable.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/storage/Resources.h"
#include "localisation/Languages.h"

namespace {

// Keeps empty pieces, so columns stay aligned: "a,,b" split at a comma gives three, and empty text
// gives one. The pieces are views into `text`, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find(at, from);
        out.push_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    return out;
}

}  // namespace

LanguageTable LanguageTable::parse(std::string name, std::string_view text) {
    LanguageTable table;
    table.name = std::move(name);
    std::vector<std::string_view> lines = split(text, '\n');
    // One line feed after the last row is what editors leave: not an empty row.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    // Files with CR LF line ends would otherwise carry a stray '\r' in each row's last cell.
    for (auto& l : lines)
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    // Empty text still splits into one empty line, so a failed load ends here with no rows.
    if (lines.empty() || lines[0].empty()) {
        table.problems.push_back("language table " + table.name + ": no header row");
        return table;
    }
    const std::vector<std::string_view> header = split(lines[0], '\t');
    for (std::size_t c = 1; c < header.size(); ++c) table.languages.emplace_back(header[c]);
    // Without a match english_ stays 0, the first language.
    for (std::size_t c = 0; c < table.languages.size(); ++c)
        if (languages::lowerCase(table.languages[c]) == "english") {
            table.english_ = static_cast<int>(c);
            break;
        }
    const std::size_t n = table.languages.size();
    for (std::size_t r = 1; r < lines.size(); ++r) {
        const std::string where = "language table " + table.name + ", row " + std::to_string(r);
        if (lines[r].empty()) {
            table.problems.push_back(where + ": empty row, skipped");
            continue;
        }
        const std::vector<std::string_view> cells = split(lines[r], '\t');
        Row row;
        row.key = std::string(cells[0]);
        row.line = static_cast<int>(r);
        // Tested before the texts are read, so a repeated key is reported as a duplicate only,
        // whatever its cells hold.
        if (table.byKey.count(row.key)) {
            table.problems.push_back(where + ", key \"" + row.key + "\": the key is on row " +
                                     std::to_string(table.rows[table.byKey[row.key]].line) +
                                     " already; this row is ignored");
            continue;
        }
        // Pads short rows and drops extra cells: with n = 3, a row of key and one text gets two
        // empty texts, filled from English below.
        for (std::size_t c = 1; c <= n; ++c) row.texts.emplace_back(c < cells.size() ? cells[c] : std::string_view{});
        // If the English cell is itself empty, the gaps stay empty but are still counted as
        // missing.
        const std::string english = row.texts[static_cast<std::size_t>(table.english_)];
        int missing = 0;
        for (auto& t : row.texts)
            if (t.empty()) {
                t = english;
                ++missing;
            }
        // One report per row: missing texts take precedence over surplus columns.
        if (missing > 0 || cells.size() > n + 1)
            table.problems.push_back(
                where + ", key \"" + row.key + "\": " +
                (missing > 0
                     ? std::to_string(missing) + " of " + std::to_string(n) + " texts missing, English stands in"
                     : std::to_string(cells.size() - 1 - n) + " columns too many, ignored"));
        // The size before push_back is the index the new row will get, so this must come first.
        table.byKey[row.key] = table.rows.size();
        table.rows.push_back(std::move(row));
    }
    return table;
}

const LanguageTable& shippedLanguageTable(const std::string& resource) {
    // Map nodes do not move when others are added, so references handed out earlier stay valid.
    static std::map<std::string, LanguageTable> tables;
    if (auto it = tables.find(resource); it != tables.end()) return it->second;
    const engine::ResourceText text = engine::Resources::shared().loadText(resource);
    LanguageTable t = LanguageTable::parse(resource, text.ok ? std::string_view(text.text) : std::string_view{});
    // The load error goes first, ahead of the missing header that parse reports for the empty
    // text.
    if (!text.ok) t.problems.insert(t.problems.begin(), "language table: " + text.error);
    for (const auto& p : t.problems) spdlog::error("{}", p);
    // A failed load is kept as well, so later calls neither retry it nor log it again.
    return tables.emplace(resource, std::move(t)).first->second;
}
