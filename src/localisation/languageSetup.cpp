/*
 * Chooses the game's language and answers text lookups in it. On waking, the first instance copies
 * the table's language names and passes the selected one to setLanguage, which finds its column,
 * builds a map for that language and one for English, and then notifies listeners. Lookups through
 * the maps build them on demand if that has not happened yet. CurrentlangIndex counts from 0 and
 * index from 1, so French is 1 in the first and 2 in the second.
 */
#include "localisation/languageSetup.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/storage/Preferences.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageTable.h"
#include "localisation/Languages.h"
#include "localisation/Reversetxt.h"

const LanguageTable& languageSetup::table() {
    spdlog::debug("language setup Reading xml from resources..");
    return shippedLanguageTable(kResource);
}

void languageSetup::buildMaps(int column) {
    const LanguageTable& t = table();
    AllAttributes.clear();
    AllAttributesEnglish.clear();
    // Columns count from 1 and texts from 0, so column 2 reads texts[1]; the max keeps column 0
    // from wrapping round to a huge index.
    const auto c = static_cast<std::size_t>(std::max(column - 1, 0));
    const auto e = static_cast<std::size_t>(t.englishColumn());
    for (const auto& row : t.rows) {
        // A row too short for the column leaves its key out, and a lookup then gives an empty
        // string.
        if (c < row.texts.size()) AllAttributes[row.key] = row.texts[c];
        if (e < row.texts.size()) AllAttributesEnglish[row.key] = row.texts[e];
    }
    mapsBuilt_ = true;
}

void languageSetup::ensureMaps() {
    if (!mapsBuilt_) buildMaps(languages::clamp(CurrentlangIndex) + 1);
}

void languageSetup::Reset() {
    CurrentlangIndex = 0;
    AllAttributes.clear();
    AllAttributesEnglish.clear();
    // Makes the next lookup build the maps again, for index 0.
    mapsBuilt_ = false;
    RunLanguage.clear();
}

void languageSetup::awake() {
    if (langObj && langObj != this) {
        // A second start scene in one run: the first owner stays.
        runtime().destroy(*this);
        return;
    }
    langObj = this;
    if (!gameObject().parent()) runtime().dontDestroyOnLoad(gameObject());
    resLoadPath = "english/";
    const LanguageTable& t = table();
    languagesList.clear();
    // Must be filled before setLanguage, which searches it for a lower-case name.
    for (const auto& name : t.languages) languagesList.push_back(languages::lowerCase(name));
    setLanguage(SelectedLanguage());
    // The English map is built last: `index` ends on the English column.
    index = t.englishColumn() + 1;
}

void languageSetup::start() {
    runtime().scheduler().invoke(this, "enableThings", 2.0f, [this] { enableThings(); });
}

void languageSetup::onDestroy() {
    if (langObj == this) langObj = nullptr;
}

void languageSetup::enableThings() {
    for (engine::GameObject* o : DisableThings)
        if (o) o->setActive(true);
}

std::string languageSetup::SelectedLanguage() {
    // The language of this run wins over the stored one, and the device is asked only when neither
    // exists.
    if (!RunLanguage.empty()) return RunLanguage;
    engine::Preferences* prefs = runtime().hasPreferences() ? &runtime().preferences() : nullptr;
    if (prefs && prefs->hasKey(kSelectedLanguageKey)) return prefs->getString(kSelectedLanguageKey);
    const std::string device = languages::lowerCase(deviceLanguage ? deviceLanguage() : deviceLanguageName());
    // Once stored, this choice holds in later runs even if the device's language changes.
    if (prefs) prefs->setString(kSelectedLanguageKey, device);
    return device;
}

void languageSetup::setLanguage(const std::string& localLang) {
    localLanguage = languages::lowerCase(localLang);
    // A match gives at least 1, so -1 can mean not found.
    index = -1;
    for (std::size_t i = 0; i < languagesList.size(); ++i) {
        spdlog::trace("language {} against {}", localLanguage, languagesList[i]);
        if (languagesList[i] == localLanguage) {
            index = static_cast<int>(i) + 1;
            CurrentlangIndex = static_cast<int>(i);
            break;
        }
    }
    // An unknown name ends as CurrentlangIndex 0 and index 1, while localLanguage keeps the name
    // that was asked for.
    if (index < 0) {
        spdlog::warn("Language not found: \"{}\"; the game shows English", localLang);
        CurrentlangIndex = 0;
        index = 1;
    }
    selectedLanguageIndex = index;
    // Built before the event, so that listeners asking for texts already get the new language.
    buildMaps(index);
    languageSetupEvent.invoke();
}

std::string languageSetup::getTxtFromXml(const std::string& attributeValue) {
    ensureMaps();
    const auto it = AllAttributes.find(attributeValue);
    if (it == AllAttributes.end()) return {};
    if (CurrentlangIndex == languages::kArabic) {
        spdlog::trace("arabicc {}", it->second);
        return Reversetxt(it->second);
    }
    return it->second;
}

std::string languageSetup::getEnglishTxtFromXml(const std::string& attributeValue) {
    ensureMaps();
    const auto it = AllAttributesEnglish.find(attributeValue);
    return it == AllAttributesEnglish.end() ? std::string{} : it->second;
}

std::string languageSetup::getTxtInLanguage(const std::string& attributeValue, int language) {
    // Reads the table directly, so the current language and its maps are untouched and Arabic
    // comes without right-to-left marks. Here language counts from 0.
    const LanguageTable::Row* row = table().find(attributeValue);
    if (!row || language < 0 || language >= static_cast<int>(row->texts.size())) return {};
    return row->texts[static_cast<std::size_t>(language)];
}

std::string languageSetup::getNsetText(const std::string& attributeValue) {
    std::string t = getTxtFromXml(languages::lowerCase(attributeValue));
    // An underscore in the table's text stands for a line break: "a_b" is shown on two lines.
    std::replace(t.begin(), t.end(), '_', '\n');
    return t;
}
