/*
 * Turns the rows of the shipped table into one key-to-text map per language. The first reader to
 * wake becomes Instance and loads; a second one destroys itself before it loads anything.
 */
#include "localisation/TextReader.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "localisation/LanguageTable.h"
#include "localisation/Languages.h"

namespace Localization {

namespace {

std::string upperTrimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    const auto last = s.find_last_not_of(" \t\r");
    // A name of blanks alone becomes empty; " French " has first 1 and last 6, so 6 characters are
    // kept.
    s = first == std::string::npos ? std::string{} : s.substr(first, last - first + 1);
    return languages::upperCase(s);
}

}  // namespace

void TextReader::awake() {
    if (Instance && Instance != this) {
        runtime().destroy(*this);
        return;
    }
    Instance = this;
    if (!gameObject().parent()) runtime().dontDestroyOnLoad(gameObject());
    load();
}

void TextReader::onDestroy() {
    // The test keeps a rejected second reader from clearing the pointer to the first.
    if (Instance == this) Instance = nullptr;
}

void TextReader::load() {
    const LanguageTable& table = shippedLanguageTable(resourceFileName);
    allLanguages.clear();
    for (const auto& name : table.languages) allLanguages.push_back({upperTrimmed(name), {}});
    numberOfLanguages = static_cast<int>(allLanguages.size());
    // Relies on each row holding a text for every header name.
    for (const auto& row : table.rows)
        for (std::size_t j = 0; j < allLanguages.size(); ++j)
            allLanguages[j].keyValuePair.emplace(row.key, row.texts[j]);
}

}  // namespace Localization
