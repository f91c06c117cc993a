/*
 * Checks that on-screen text follows the chosen language, from the font size picked for a
 * translation to the text, font and language tag of widgets in a running scene. Scene tests store
 * a language in in-memory preferences, create the language hub and only then load a scene, whose
 * builder makes the texts. Later changes go through static language objects, so no test needs to
 * reach into the hub. Two preferences are exercised: a language name for localised texts and a
 * numeric index for observers.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageHandler.h"
#include "localisation/LanguageHub.h"
#include "localisation/Observer.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "localisation/setLanguageText.h"

namespace {

TEST(LanguageTextSize, FollowsTheTranslationsLength) {
    struct Case {
        const char* what;
        bool button;
        int language, column;
        std::size_t english, translated;
        int size;
    };
    // The base size is 30 in every row, and the column is the language number plus one. The French
    // row works out in integers as 30 * 20 / 40 + 5 = 20. Buttons do not follow that formula: at
    // three times the English length it would give 15, yet Russian expects 20 and German keeps 30.
    // German off a button loses one point even at equal length.
    const Case cases[] = {
        {"English, same length", false, 0, 1, 20, 20, 30},
        {"French twice as long", false, 1, 2, 20, 40, 30 * 20 / 40 + 5},
        {"a button in Russian", true, 6, 7, 10, 30, 20},
        {"a button in German", true, 7, 8, 10, 30, 30},
        {"German, not longer (Dutch column on)", false, 7, 8, 20, 20, 29},
        {"Italian, shorter", false, 4, 5, 20, 10, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setLanguageText::fontSizeFor(30, c.button, c.language, c.column, c.english, c.translated), c.size)
            << c.what;
}

// The language object of a run and one scene with localised texts.
struct WidgetScene {
    // Declared before the runtime and so destroyed after it, because the runtime is handed a
    // pointer to these preferences.
    engine::MemoryPreferences prefs;
    engine::Runtime runtime;
    engine::Text* title = nullptr;
    engine::Text* designed = nullptr;

    // The static language state is reset and the preference written before the hub is created, so
    // nothing from an earlier scene carries over. Title and designed are null until the scene
    // builder has run.
    explicit WidgetScene(const std::string& language) {
        languageSetup::Reset();
        prefs.setString("selectedLanguage", language);
        runtime.setPreferences(&prefs);
        runtime.sceneRegistry().add("Page", [this](engine::SceneBuild& b) {
            title = &b.scene().createObject("Title").addComponent<engine::Text>();
            title->setFontSize(40);
            localise(*title, gametext::pause_title);
            designed = &b.scene().createObject("Designed").addComponent<engine::Text>();
            designed->setText("as designed");
            localise(*designed, "no_such_key");
        });
        createLanguageHub(runtime);
        runtime.loadScene("Page");
        runtime.tick(0.02f);
    }
    // This body runs before the members are destroyed, so the static state is reset while the
    // runtime still exists.
    ~WidgetScene() { languageSetup::Reset(); }
};

TEST(LanguageText, TakesTheScriptsTypefaceAndFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* text;
        engine::FontRole font;
        const char* tag;
    };
    for (const Case& c : {Case{"english", "PAUSED", engine::FontRole::Latin, "en"},
                          Case{"japanese", "\u4e00\u6642\u505c\u6b62", engine::FontRole::CjkJapanese, "ja"},
                          Case{"chinese", "\u5df2\u6682\u505c", engine::FontRole::CjkSimplified, "zh-CN"},
                          Case{"arabic", "\u200F\u0645\u062a\u0648\u0642\u0641 \u0645\u0624\u0642\u062a\u064b\u0627",
                               engine::FontRole::Arabic, "ar"}}) {
        // Each row gets its own scene, destroyed at the end of the pass, so no language leaks into
        // the next row.
        WidgetScene s(c.language);
        EXPECT_EQ(s.title->text(), c.text) << c.language;
        EXPECT_EQ(s.title->font(), c.font) << c.language;
        EXPECT_EQ(s.title->language(), c.tag) << c.language;
        EXPECT_GT(s.title->shrinkToFitMinimum(), 0);
        EXPECT_EQ(s.designed->text(), "as designed") << "a key without a row keeps the designed text";
    }
    // A choice made while the page is up reaches it at once.
    WidgetScene s("english");
    // No tick follows, so the new text has to be in place when this call returns.
    languageSetup::langObj->setLanguage("russian");
    EXPECT_EQ(s.title->text(), "\u041f\u0410\u0423\u0417\u0410");
    // Cyrillic text uses the Latin font role; it has no role of its own here.
    EXPECT_EQ(s.title->font(), engine::FontRole::Latin);
}

// Counts notifications and then forwards to the base class, so the text is still filled and both
// can be checked.
struct CountingObserver : TextObserver {
    int calls = 0;
    void OnLanguageChanged(const std::string& value) override {
        ++calls;
        TextObserver::OnLanguageChanged(value);
    }
};

TEST(Observers, AreFilledOnceWhenTheirSceneHasLoadedAndAtEveryChange) {
    engine::MemoryPreferences prefs;
    // Index 1 gives the French word below, and the later switch to 2 gives "Cancelar".
    prefs.setInt("LanguageIndex", 1);
    engine::Runtime runtime;
    runtime.setPreferences(&prefs);
    CountingObserver* observer = nullptr;
    runtime.sceneRegistry().add("Dialog", [&](engine::SceneBuild& b) {
        engine::GameObject& o = b.scene().createObject("Cancel");
        auto& text = o.addComponent<engine::Text>();
        observer = &o.addComponent<CountingObserver>();
        observer->key = servicetext::cancel;
        observer->textHolder = &text;
    });
    createLanguageHub(runtime);
    runtime.loadScene("Dialog");
    // Enabled while the scene was loading: filled by the scene-loaded update alone.
    EXPECT_EQ(observer->calls, 1);
    EXPECT_EQ(observer->textHolder->text(), "Annuler");
    LanguageHandler::Instance()->SetLanguageIndex(2);
    EXPECT_EQ(observer->calls, 2);
    EXPECT_EQ(observer->textHolder->text(), "Cancelar");
    // Enabled once the scene is up: filled at once.
    observer->gameObject().setActive(false);
    observer->gameObject().setActive(true);
    EXPECT_EQ(observer->calls, 3);
    observer->gameObject().setActive(false);
    // The count stays at 3: one for the load, one for the change to index 2, one for the
    // reactivation.
    LanguageHandler::Instance()->SetLanguageIndex(0);
    EXPECT_EQ(observer->calls, 3) << "inactive observers are not told";
}

}  // namespace
