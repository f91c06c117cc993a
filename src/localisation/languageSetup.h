#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine {
class GameObject;
class Preferences;
}  // namespace engine

struct LanguageTable;

// Owner of the game table ("MultiLanguage_train"): the texts of the game's own
// screens in twelve languages, and the player's choice among them. One instance,
// made in the start scene and kept for the whole run. Its `CurrentlangIndex` is the
// one language index of the game: every per-language array reads it.
//
// The lookups work without an instance too (scenes built on their own in tests and
// tools): the table is then read on the first lookup and English is shown.
class languageSetup : public engine::Component {
public:
    static constexpr const char* kResource = "MultiLanguage_train";
    static constexpr const char* kSelectedLanguageKey = "selectedLanguage";

    static inline int CurrentlangIndex = 0;  // 0 English ... 11 Arabic
    static inline languageSetup* langObj = nullptr;
    static inline std::unordered_map<std::string, std::string> AllAttributes;         // key -> selected text
    static inline std::unordered_map<std::string, std::string> AllAttributesEnglish;  // key -> English text
    // Raised after every successful selection; localised widgets refresh on it.
    static inline engine::UiEvent<> languageSetupEvent;
    // A language for this run only (the --language option): chosen at start-up in
    // place of the stored one, and never stored. Empty: none.
    static inline std::string RunLanguage;

    std::vector<std::string> languagesList;  // header names, lower case
    std::string localLanguage;               // the selected language's name, as chosen
    int index = 1;                           // table column of the last map built
    int selectedLanguageIndex = 1;           // copy of `index` after a successful selection
    // Typefaces per script: [0] Latin and Cyrillic (Noto Sans), [1] Korean, Japanese
    // and Chinese (Noto Sans CJK, in the face of the language), [2] Arabic (Noto Sans
    // Arabic); `buttonsFont` draws English button captions.
    static constexpr std::array<engine::FontRole, 3> kLanguageFonts{
        engine::FontRole::Latin, engine::FontRole::CjkJapanese, engine::FontRole::Arabic};
    std::array<engine::FontRole, 3> LanguageFonts = kLanguageFonts;
    engine::FontRole buttonsFont = engine::FontRole::Latin;
    std::string resLoadPath = "english/";
    std::vector<engine::GameObject*> DisableThings;  // shown 2 s after start
    std::string returnedTxt, textFrmXml;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The stored choice; on a first start the device's language, which is then stored.
    std::string SelectedLanguage();
    // Selects a language by its English name (any case); an unknown name selects
    // English and says so in the log.
    void setLanguage(const std::string& localLang);

    static std::string getTxtFromXml(const std::string& attributeValue);
    static std::string getEnglishTxtFromXml(const std::string& attributeValue);
    // The text of the lower-cased key with every "_" made a line break.
    static std::string getNsetText(const std::string& attributeValue);
    // The text of a key in one language (0 English ... 11 Arabic) as the table holds
    // it, whatever language is selected; empty when absent.
    static std::string getTxtInLanguage(const std::string& attributeValue, int language);

    // The table as read (and its problems); read from the shipped resource once.
    static const LanguageTable& table();
    // The device's language name, for SelectedLanguage (tests replace it).
    static inline std::string (*deviceLanguage)() = nullptr;
    // Back to English with no instance, for tests.
    static void Reset();

private:
    void enableThings();
    static void buildMaps(int column);
    static void ensureMaps();
    static inline bool mapsBuilt_ = false;
};
