#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A language table as shipped: rows split at line feeds, columns at tabs. Row 0 names
// the languages in columns 1 to n; every further row is a key in column 0 and its
// text in each language.
//
// A table is content, but a bad row must not cost the player the game: a row with
// too few columns or empty cells takes the English text for the missing ones, a key that appears a
// second time keeps its first row, an empty row is skipped, and each is reported once
// in `problems`, naming the table, the row number (the header is row 0) and the key.
struct LanguageTable {
    std::string name;                    // the resource name, for the messages
    std::vector<std::string> languages;  // header columns 1 to n, as written
    struct Row {
        std::string key;
        std::vector<std::string> texts;  // one per language, always all of them
        int line = 0;                    // row number in the file
    };
    std::vector<Row> rows;  // in file order, first row of each key only
    std::unordered_map<std::string, std::size_t> byKey;
    std::vector<std::string> problems;

    static LanguageTable parse(std::string name, std::string_view text);

    const Row* find(const std::string& key) const {
        const auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &rows[it->second];
    }
    // The language (0-based) whose texts fill missing cells: the one named
    // "english", else the first.
    int englishColumn() const { return english_; }

private:
    int english_ = 0;
};

// The table shipped under this resource name, read and parsed on the first call and
// kept for the run; its problems (and a missing resource) are logged then, once.
const LanguageTable& shippedLanguageTable(const std::string& resource);
