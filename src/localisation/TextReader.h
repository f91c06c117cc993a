#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace Localization {

// One language of the service table.
struct Language {
    std::string name;  // the header name, upper case, trimmed
    std::unordered_map<std::string, std::string> keyValuePair;
};

// Reader of the service table ("MultiLanguageData"): the texts of the studio's
// service layer, in every language its header names. One instance, kept for the run.
class TextReader : public engine::Component {
public:
    static inline TextReader* Instance = nullptr;
    static inline int numberOfLanguages = 0;

    std::string resourceFileName = "MultiLanguageData";
    std::vector<Language> allLanguages;

    void awake() override;
    void onDestroy() override;

    // Reads `resourceFileName`; the first row of a key wins. Bad rows are reported in
    // the log (table, row, key) and English fills their gaps.
    void load();
};

}  // namespace Localization
