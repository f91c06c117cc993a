/*
 * Checks the parser for the tab-separated language tables and then the tables the game ships with.
 * LanguageTable::parse turns text into header names, rows and a list of problems. contentFaults
 * starts from those problems and adds the rules that depend on the table, which a TableRules
 * describes. The shipped tables must come through without a fault, and the last test damages a
 * good table in several ways to prove that the check would notice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/storage/Resources.h"
#include "engine/ui/text/Utf8.h"
#include "localisation/LanguageTable.h"
#include "localisation/Languages.h"
#include "localisation/TextKeys.h"

namespace {

TEST(LanguageTable, BadRowsKeepTheGameGoingAndSayWhereTheyAre) {
    struct Case {
        const char* what;
        const char* text;
        const char* key;                    // the row to look at
        std::vector<std::string> expected;  // its texts
        const char* problem;                // in the one problem line ("" for none)
    };
    // Rows are counted from 1 after the header, and an empty row counts too, so "back" below is on
    // row 3. A missing text is replaced by the English one, which is found by its name in the
    // header: in the last case English is the second language and still fills the empty French
    // cell. A line feed at the very end does not make an empty row.
    const Case cases[] = {
        {"a good table", "k\tenglish\tfrench\nplay\tPlay\tJouer", "play", {"Play", "Jouer"}, ""},
        {"one line feed after the last row", "k\tenglish\tfrench\nplay\tPlay\tJouer\n", "play", {"Play", "Jouer"}, ""},
        {"too few columns",
         "k\tenglish\tfrench\tgerman\nplay\tPlay\tJouer",
         "play",
         {"Play", "Jouer", "Play"},
         "row 1, key \"play\": 1 of 3 texts missing"},
        {"an empty cell", "k\tenglish\tfrench\nplay\tPlay\t", "play", {"Play", "Play"}, "row 1, key \"play\""},
        {"a duplicate key keeps the first row",
         "k\tenglish\tfrench\nplay\tPlay\tJouer\nplay\tGo\tAllez",
         "play",
         {"Play", "Jouer"},
         "row 2, key \"play\": the key is on row 1 already"},
        {"an empty row",
         "k\tenglish\tfrench\nplay\tPlay\tJouer\n\nback\tBack\tRetour",
         "back",
         {"Back", "Retour"},
         "row 2: empty row"},
        {"carriage returns of another editor",
         "k\tenglish\tfrench\r\nplay\tPlay\tJouer\r\n",
         "play",
         {"Play", "Jouer"},
         ""},
        {"English not first", "k\tfrench\tenglish\nplay\t\tPlay", "play", {"Play", "Play"}, "1 of 2 texts missing"},
    };
    for (const Case& c : cases) {
        const LanguageTable t = LanguageTable::parse("Test_table", c.text);
        const LanguageTable::Row* row = t.find(c.key);
        ASSERT_NE(row, nullptr) << c.what;
        EXPECT_EQ(row->texts, c.expected) << c.what;
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(t.problems.empty()) << c.what << ": " << (t.problems.empty() ? "" : t.problems[0]);
        } else {
            // Exactly one problem, so that one mistake in a table is not reported several times
            // over. It must name the table as well as the row.
            ASSERT_EQ(t.problems.size(), 1u) << c.what;
            EXPECT_NE(t.problems[0].find("Test_table"), std::string::npos) << t.problems[0];
            EXPECT_NE(t.problems[0].find(c.problem), std::string::npos) << t.problems[0];
        }
    }
    // A text without even a header is a problem, not a valid table with no rows.
    EXPECT_FALSE(LanguageTable::parse("Empty", "").problems.empty());
}

// The characters a translation in this language must contain at least one of
// (names such as the game's title are the same everywhere).
bool inScript(int language, char32_t c) {
    // The numbers are positions in languages::kAll. Japanese accepts kana as well as the
    // ideographs that Chinese uses, since a short Japanese text may have no kana. The languages
    // under default are not told apart by their characters, so any character will do for them.
    switch (language) {
        case 6:
            return c >= 0x0400 && c <= 0x04FF;
        case 8:
            return c >= 0xAC00 && c <= 0xD7AF;
        case 9:
            return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
        case 10:
            return c >= 0x4E00 && c <= 0x9FFF;
        case 11:
            return c >= 0x0600 && c <= 0x06FF;
        default:
            return true;
    }
}

// What differs between the tables that contentFaults checks.
struct TableRules {
    const char* resource;
    bool lowerCaseKeys;
    // These are views, so the characters they point to must live as long as the rules.
    std::vector<std::string_view> codeKeys;
    std::set<std::string> sameEverywhere;  // names and signs that need no translation
};

// What is wrong with a table's text, one line a fault.
std::vector<std::string> contentFaults(const std::string& text, const TableRules& rules) {
    const LanguageTable t = LanguageTable::parse(rules.resource, text);
    // Every row whole, every key once, no empty row.
    std::vector<std::string> faults = t.problems;
    // Searched for in the raw text because the parser accepts carriage returns without listing a
    // problem.
    if (text.find('\r') != std::string::npos) faults.push_back("carriage return");
    // The header names the twelve languages in the order of the game's arrays.
    if (t.languages.size() != static_cast<std::size_t>(languages::kCount))
        faults.push_back("header: not twelve languages");
    // Both bounds are needed because a header of the wrong length is reported above and the loop
    // still runs. Columns are counted from 1 without the key column, so French, at index 1, is
    // column 2.
    for (std::size_t i = 0; i < t.languages.size() && i < languages::kAll.size(); ++i) {
        std::string name = t.languages[i];
        // The parameter is an unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold for bytes outside ASCII.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name != languages::kAll[i].name)
            faults.push_back("header: column " + std::to_string(i + 1) + " is " + name + ", not " +
                             std::string(languages::kAll[i].name));
    }
    for (const auto& row : t.rows) {
        const std::string where = "row " + std::to_string(row.line) + " (" + row.key + ")";
        if (rules.lowerCaseKeys &&
            std::any_of(row.key.begin(), row.key.end(), [](unsigned char c) { return std::isupper(c); }))
            faults.push_back(where + ": key not in lower case");
        // Comes after the key check, so an exempt row is excused from the script rule alone.
        if (rules.sameEverywhere.count(row.key)) continue;
        // Starts at 1 because index 0 is English. A cell the parser filled with English is caught
        // here too: an empty Russian cell gives one fault for the missing text and one for the
        // script.
        for (std::size_t i = 1; i < row.texts.size() && i < languages::kAll.size(); ++i) {
            const auto chars = engine::decodeUtf8(row.texts[i]);
            if (std::none_of(chars.begin(), chars.end(),
                             [&](auto& d) { return inScript(static_cast<int>(i), d.codepoint); }))
                faults.push_back(where + ": the " + std::string(languages::kAll[i].name) +
                                 " text is not in its script");
        }
    }
    // Every key the code asks for has its row.
    for (std::string_view key : rules.codeKeys)
        if (!t.find(std::string(key))) faults.push_back("no row for \"" + std::string(key) + "\"");
    return faults;
}

std::string shipped(const char* resource) {
    const engine::Resources resources(RAILWRIGHT_ASSET_DIR);
    const engine::ResourceText text = resources.loadText(resource);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string. After a failed load the test is marked as failed and carries
    // on.
    EXPECT_TRUE(text.ok) << text.error;
    return text.text;
}

// The last list holds the title and the signs used in numbers and distances. They may look the
// same in each language, but their rows must still be there and complete.
const TableRules kGameRules{"MultiLanguage_train",
                            true,
                            {gametext::kAll.begin(), gametext::kAll.end()},
                            {gametext::game_title, gametext::button_ok, gametext::detail_percent, gametext::distance_metres,
                             gametext::distance_kilometres, gametext::decimal_mark, gametext::thousands_separator}};
const TableRules kServiceRules{
    "MultiLanguageData", false, {servicetext::kAll.begin(), servicetext::kAll.end()}, {servicetext::ok}};

TEST(ShippedLanguageTables, AreWholeInOrderAndHoldEveryKeyTheCodeUses) {
    // Each fault becomes a failure of its own, so one run lists all that is wrong in both tables.
    for (const TableRules* rules : {&kGameRules, &kServiceRules})
        for (const auto& fault : contentFaults(shipped(rules->resource), *rules))
            ADD_FAILURE() << rules->resource << ": " << fault;
}

TEST(ShippedLanguageTables, TheContentCheckFindsEachKindOfFault) {
    // The shipped game table with one fault put in each time.
    const std::string good = shipped("MultiLanguage_train");
    // The inner find gives the end of the header and the outer one the end of the first row; one
    // further is where the second row starts. In "h\na\nb" these are 1, 3 and 4.
    const std::size_t secondRow = good.find('\n', good.find('\n') + 1) + 1;
    // Changes the first match in a fresh copy. A pattern that is no longer in the table fails the
    // test, so a later edit of the texts cannot quietly turn a case into an unchanged table.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        const char* fault;
    };
    // The tabs and line feeds in the patterns tie them to whole cells or to a key at the start of
    // a row. The second case appends a copy of the second row to get a duplicate key.
    const Case cases[] = {
        {replaced("\tRAILWRIGHT\n", "\n"), "1 of 12 texts missing"},
        {good + "\n" + good.substr(secondRow, good.find('\n', secondRow) - secondRow), "already"},
        {replaced("\nbutton_play\t", "\nButton_Play\t"), "key not in lower case"},
        {replaced("\tfrench\tspanish\t", "\tspanish\tfrench\t"), "header: column 2"},
        {replaced("\nbutton_back\t", "\nbutton_return\t"), "no row for \"button_back\""},
        {replaced("\tGEPAUZEERD\tПАУЗА\t", "\tGEPAUZEERD\tPAUSE\t"), "russian text is not in its script"},
    };
    for (const Case& c : cases) {
        const auto faults = contentFaults(c.text, kGameRules);
        // One change may cause several faults, so it is enough that the expected one is among
        // them: swapping French and Spanish puts both column 2 and column 3 out of order.
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }))
            << "not found: " << c.fault;
    }
}

}  // namespace
