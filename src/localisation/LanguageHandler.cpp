/*
 * Keeps one language index for the service texts and pushes the matching text to the registered
 * observers. The index comes from the run's override if there is one, else from the preferences,
 * and is worked out again at each lookup rather than cached. The setters change the index first
 * and then call UpdateLanguageText, which a finished scene load also triggers through
 * SceneListener. TextReader's table must be loaded before awake, because that is when a language
 * name is turned into an index.
 */
#include "localisation/LanguageHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/storage/Preferences.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageTable.h"
#include "localisation/Languages.h"
#include "localisation/Observer.h"
#include "localisation/Reversetxt.h"
#include "localisation/TextReader.h"
#include "localisation/languageSetup.h"

namespace {

// Position of a language in the service table, by name.
std::optional<int> serviceIndexOf(const std::string& language) {
    // Only the wanted name is upper-cased ("french" becomes "FRENCH"), so the table's own names
    // must be in capitals to match.
    if (!Localization::TextReader::Instance) return std::nullopt;
    const auto& all = Localization::TextReader::Instance->allLanguages;
    const std::string wanted = languages::upperCase(language);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == wanted) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

class LanguageHandler::SceneListener : public engine::RuntimeSystem {
public:
    explicit SceneListener(LanguageHandler& handler) : handler_(handler) {}
    void onSceneUnloading(engine::Runtime&, engine::Scene&) override { handler_.sceneUnloading(); }
    void onSceneLoaded(engine::Runtime&, engine::Scene&) override { handler_.sceneLoaded(); }

private:
    LanguageHandler& handler_;
};

// Defined here, where SceneListener is complete, because the unique_ptr member needs the whole
// type to delete it.
LanguageHandler::LanguageHandler() = default;
LanguageHandler::~LanguageHandler() = default;

void LanguageHandler::awake() {
    // A second handler leaves before it has a listener or touches _instance, so its onDestroy
    // disturbs nothing of the first one's.
    if (_instance && _instance != this) {
        runtime().destroy(*this);
        return;
    }
    _instance = this;
    if (!gameObject().parent()) runtime().dontDestroyOnLoad(gameObject());
    listener_ = std::make_unique<SceneListener>(*this);
    runtime().addSystem(*listener_);
    SetLanguageIndex();
}

void LanguageHandler::onEnable() { listening_ = true; }
void LanguageHandler::onDisable() { listening_ = false; }

void LanguageHandler::onDestroy() {
    // The listener holds a reference to this handler, so the runtime must let go of it before both
    // are destroyed.
    if (listener_) runtime().removeSystem(*listener_);
    if (_instance == this) _instance = nullptr;
}

void LanguageHandler::sceneUnloading() {
    if (listening_) isSceneLoading = true;
}

void LanguageHandler::sceneLoaded() {
    if (!listening_) return;
    // The texts go out before the flag drops, so an observer that reads isSceneLoading meanwhile
    // still finds the load unfinished.
    UpdateLanguageText();
    isSceneLoading = false;
}

int LanguageHandler::currentLanguageIndex() const {
    if (runIndex_) return *runIndex_;
    const int stored = runtime().hasPreferences() ? runtime().preferences().getInt(kLanguageIndexKey, 0) : 0;
    const int count = Localization::TextReader::numberOfLanguages;
    // An index outside the table reads as 0 without being overwritten: with 10 languages, a stored
    // 10 gives 0.
    return stored >= 0 && stored < count ? stored : 0;
}

void LanguageHandler::setCurrentLanguageIndex(int index) {
    // The run's override would otherwise keep winning over the new choice.
    runIndex_.reset();
    if (runtime().hasPreferences()) runtime().preferences().setInt(kLanguageIndexKey, index);
}

void LanguageHandler::SetLanguageIndex(int indx) {
    setCurrentLanguageIndex(indx);
    UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex(const std::string& language) {
    if (auto i = serviceIndexOf(language)) setCurrentLanguageIndex(*i);
    UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex() {
    if (!languageSetup::RunLanguage.empty()) {
        // One run in a language: shown, not stored; an unknown name shows English
        // (the game table has said so in the log already).
        runIndex_ = serviceIndexOf(languageSetup::RunLanguage).value_or(0);
        UpdateLanguageText();
        return;
    }
    // Tests for the key, not its value, since 0 is a valid choice.
    if (runtime().hasPreferences() && runtime().preferences().hasKey(kLanguageIndexKey)) {
        UpdateLanguageText();
        return;
    }
    // A device language missing from the table stores nothing, so index 0 is shown and the next
    // start asks the device again.
    SetLanguageIndex(languageSetup::deviceLanguage ? languageSetup::deviceLanguage() : deviceLanguageName());
}

std::string LanguageHandler::GetCurrentLanguageText(const std::string& key) const {
    const auto* reader = Localization::TextReader::Instance;
    if (!reader) return {};
    const int i = currentLanguageIndex();
    // Checked against the table's real size, as currentLanguageIndex does not check a run index
    // and measures a stored one against numberOfLanguages.
    if (i < 0 || i >= static_cast<int>(reader->allLanguages.size())) return {};
    const Localization::Language& language = reader->allLanguages[static_cast<std::size_t>(i)];
    const auto it = language.keyValuePair.find(key);
    if (it == language.keyValuePair.end()) return {};
    return language.name == "ARABIC" ? Reversetxt(it->second) : it->second;
}

void LanguageHandler::UpdateLanguageText() {
    // A callback may add or remove observers, so the loop walks a copy and looks each one up again
    // before touching it. One removed during the pass is skipped, and one added waits for the
    // next.
    const std::vector<Observer*> copy = observers;
    for (Observer* o : copy)
        if (std::find(observers.begin(), observers.end(), o) != observers.end())
            o->OnLanguageChanged(GetCurrentLanguageText(o->key));
}

std::string LanguageHandler::Text(const std::string& key) {
    if (_instance && Localization::TextReader::Instance) return _instance->GetCurrentLanguageText(key);
    const LanguageTable& table = shippedLanguageTable("MultiLanguageData");
    const LanguageTable::Row* row = table.find(key);
    return row ? row->texts[static_cast<std::size_t>(table.englishColumn())] : std::string{};
}
