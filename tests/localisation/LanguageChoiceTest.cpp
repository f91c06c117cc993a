/*
 * Follows the choice of language from the device's locale, through the start of the game, to the
 * texts the player sees. A LanguageRun stands for one start over a preferences store that outlives
 * it, so two runs in a row on one store show what was remembered. The game table and the service
 * table keep separate choices, under "selectedLanguage" and "LanguageIndex". The language state is
 * static, so one run has to end before the next is made; the inner blocks in the tests see to
 * that.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Text.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageHandler.h"
#include "localisation/LanguageHub.h"
#include "localisation/Languages.h"
#include "localisation/TextKeys.h"
#include "localisation/TextReader.h"
#include "localisation/languagePanel.h"
#include "localisation/languageSetup.h"

namespace {

// Takes more than one byte in UTF-8, so it is compared and cut off as a string, by its size().
const std::string kRightToLeftMark = "\u200F";

TEST(DeviceLanguage, ComesFromTheLocaleInTheUsualOrder) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *expected;
    };
    // The first variable that is not empty decides, in the order of the fields: "C" in the first
    // gives English although the second asks for Korean. Region, encoding and modifier are
    // dropped, so "de_DE@euro" is German. A language the game does not have comes back as its bare
    // code, "sv", and is left to the caller to handle.
    for (const Case& c :
         {Case{"fr_FR.UTF-8", "", "", "french"}, Case{"", "ar_EG.UTF-8", "en_US.UTF-8", "arabic"},
          Case{"", "", "zh_TW", "chinese"}, Case{"de_DE@euro", "ja_JP", "", "german"},
          Case{"", "", "pt_BR.UTF-8", "portuguese"}, Case{"C", "ko_KR", "", "english"},
          Case{"", "", "POSIX", "english"}, Case{"", "", "", "english"}, Case{"", "", "sv_SE.UTF-8", "sv"}})
        EXPECT_EQ(languageNameFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
}

// A run of the game as far as languages go: a store that outlives runs, the device's
// language, and the language object made when the run starts.
struct LanguageRun {
    // Static because the lambda given to languageSetup captures nothing and reads the value when
    // it is called.
    static inline std::string device = "english";
    // The caller owns the store, which must outlive the run.
    engine::MemoryPreferences& prefs;
    std::unique_ptr<engine::Runtime> runtime;

    explicit LanguageRun(engine::MemoryPreferences& store, std::string deviceLanguage = "english",
                         std::string runLanguage = "")
        : prefs(store) {
        // Clears what an earlier run left in the statics. The device's language and the run's
        // language are then set before the hub is created and the first tick runs, because the
        // choice is made during those steps and the tests read it as soon as the constructor
        // returns.
        languageSetup::Reset();
        device = std::move(deviceLanguage);
        languageSetup::deviceLanguage = [] { return device; };
        languageSetup::RunLanguage = std::move(runLanguage);
        runtime = std::make_unique<engine::Runtime>();
        runtime->setPreferences(&prefs);
        runtime->sceneRegistry().add("Empty", [](engine::SceneBuild&) {});
        createLanguageHub(*runtime);
        runtime->loadScene("Empty");
        runtime->tick(0.02f);
    }
    ~LanguageRun() {
        // Destroyed by hand so that the objects in the runtime go while the language statics are
        // still in place. Left to the member's own destructor, this would happen after the Reset
        // below.
        runtime.reset();
        languageSetup::deviceLanguage = nullptr;
        languageSetup::Reset();
    }
};

TEST(GameTable, FirstStartTakesTheDeviceLanguageAndStoresIt) {
    struct Case {
        const char* device;
        int index;
        const char* play;
    };
    // "French" shows that case does not matter, and "sv" that a language without a column falls
    // back to index 0, English.
    for (const Case& c :
         {Case{"arabic", 11, "\u0627\u0644\u0639\u0628"}, Case{"French", 1, "JOUER"}, Case{"sv", 0, "PLAY"}}) {
        engine::MemoryPreferences prefs;
        LanguageRun run(prefs, c.device);
        EXPECT_EQ(languageSetup::CurrentlangIndex, c.index) << c.device;
        EXPECT_EQ(prefs.getString("selectedLanguage"), languageSetup::langObj->localLanguage);
        std::string play = languageSetup::getTxtFromXml(gametext::button_play);
        if (c.index == languages::kArabic) {
            // Kept in logical order and marked to read from the right; shaped when drawn.
            ASSERT_EQ(play.rfind(kRightToLeftMark, 0), 0u);
            play = play.substr(kRightToLeftMark.size());
        }
        EXPECT_EQ(play, c.play) << c.device;
        EXPECT_EQ(languageSetup::getEnglishTxtFromXml(gametext::button_play), "PLAY");
        EXPECT_EQ(languageSetup::getTxtFromXml("no_such_key"), "");
    }
}

TEST(GameTable, TheListPageStoresTheUpperCasedNameAndTheNextStartKeepsIt) {
    engine::MemoryPreferences prefs;
    {
        LanguageRun run(prefs, "english");
        engine::GameObject& page = run.runtime->createObject("LanguagePage");
        auto& panel = page.addComponent<languagePanel>();
        // The entries are added in the order of languages::kAll, so a position in languageList is
        // also a language index: entry 7 is German.
        for (const auto& l : languages::kAll) {
            engine::GameObject& entry = page.createChild(std::string(l.name));
            entry.createChild("Caption").addComponent<engine::Text>().setText(std::string(l.caption));
            entry.createChild("Code");
            entry.createChild("Tick").setActive(false);
            panel.languageList.push_back(&entry);
        }
        run.runtime->tick(0.02f);
        int raised = 0;
        const int id = languageSetup::languageSetupEvent.addListener([&] { ++raised; });
        panel.selectLang(*panel.languageList[7]);  // Deutsch
        // The event is static and the listener holds a reference to the local counter, so it must
        // be removed before the counter goes out of scope.
        languageSetup::languageSetupEvent.removeListener(id);
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(prefs.getString("selectedLanguage"), "GERMAN");
        EXPECT_EQ(languageSetup::CurrentlangIndex, 7);
        EXPECT_TRUE(languagePanel::tick(*panel.languageList[7])->activeSelf());
        EXPECT_FALSE(languagePanel::tick(*panel.languageList[0])->activeSelf());
        // Choosing a language leaves the list open; it takes Closepage to close it.
        EXPECT_TRUE(languagePanel::langListOpen);
        panel.Closepage();
        EXPECT_FALSE(languagePanel::langListOpen);
    }
    LanguageRun next(prefs, "french");  // the stored choice wins over the device
    EXPECT_EQ(languageSetup::CurrentlangIndex, 7);
    EXPECT_EQ(languageSetup::getTxtFromXml(gametext::button_play), "SPIELEN");
}

TEST(GameTable, LineBreaksAndTheLanguageOfOneRun) {
    engine::MemoryPreferences prefs;
    {
        LanguageRun run(prefs, "english", "Japanese");
        EXPECT_EQ(languageSetup::CurrentlangIndex, 9);
        EXPECT_FALSE(prefs.hasKey("selectedLanguage")) << "a run's language is not stored";
        const std::string hint = languageSetup::getNsetText("SETTINGS_HINT");
        // The text must arrive with real line feeds and with no underscore left in it. An empty
        // text, as a missing key gives, would fail here.
        EXPECT_NE(hint.find('\n'), std::string::npos);
        EXPECT_EQ(hint.find('_'), std::string::npos);
        ASSERT_NE(LanguageHandler::Instance(), nullptr);
        EXPECT_EQ(LanguageHandler::Instance()->GetCurrentLanguageText(servicetext::cancel),
                  "\u30ad\u30e3\u30f3\u30bb\u30eb");
        EXPECT_FALSE(prefs.hasKey("LanguageIndex"));
    }
    // The store still holds no choice from the run above, and a name that is not in the table ends
    // at index 0.
    LanguageRun unknown(prefs, "english", "klingon");
    EXPECT_EQ(languageSetup::CurrentlangIndex, 0);
    EXPECT_EQ(languageSetup::getTxtFromXml(gametext::button_play), "PLAY");
}

TEST(ServiceTable, HasItsOwnStoredChoice) {
    engine::MemoryPreferences prefs;
    {
        LanguageRun run(prefs, "french");
        LanguageHandler* handler = LanguageHandler::Instance();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(Localization::TextReader::numberOfLanguages, 12);
        EXPECT_EQ(prefs.getInt("LanguageIndex"), 1);
        EXPECT_EQ(handler->GetCurrentLanguageText(servicetext::cancel), "Annuler");
        EXPECT_EQ(handler->GetCurrentLanguageText("No such text"), "");
        handler->SetLanguageIndex(std::string("german"));
        EXPECT_EQ(handler->currentLanguageIndex(), 7);
        // An unknown name leaves the current index alone here, whereas at the start of a run it
        // leads to English.
        handler->SetLanguageIndex(std::string("Elvish"));  // not a language of the table: no change
        EXPECT_EQ(handler->currentLanguageIndex(), 7);
        // The game table keeps its own choice.
        EXPECT_EQ(languageSetup::CurrentlangIndex, 1);
    }
    LanguageRun next(prefs, "english");
    // 7 can only come from the store: the device now says English, and the first start had stored
    // 1 before the change to German.
    EXPECT_EQ(LanguageHandler::Instance()->currentLanguageIndex(), 7);
    EXPECT_EQ(LanguageHandler::Text(servicetext::cancel), "Abbrechen");
}

}  // namespace
